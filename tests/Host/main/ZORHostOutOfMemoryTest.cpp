// Memory running out in the built program: with its address space limited
// just below what a run needs, the program ends with "out of memory" and
// exit status 1, leaves none of its outputs behind, and never crashes or
// reports an internal error. The limits are found by bisection: the least
// that lets the program start, and the least that lets the run succeed;
// between the two, limits every 4% of the band are tried, so that memory
// runs out while the scene is read, while the library runs and while the
// outputs are written.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ZORHostProcess.h"
#include "support/ZORHostSanitizer.h"

namespace {

const long kKilobyte = 1024;

class ZORHostOutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef ZOR_HOST_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here would leave";
#endif
    // A small structure selected many times: the run holds five lists of
    // paths and their names, far more than the scene takes to read.
    std::string scene = R"({"objects": [{"name": "Top", "children": ["Mid"], "visu": "bag"},
                                           {"name": "Mid", "children": ["Leaf"], "visu": "bag"},
                                           {"name": "Leaf", "visu": "bag"}],
                             "selection": [)";
    for (int path = 0; path < 5000; ++path)
      scene += path == 0 ? R"(["Top", "Mid", "Leaf"])" : R"(, ["Top", "Mid", "Leaf"])";
    _Directory.Write("scene.json", scene + "]}");
  }

  ZORHostProcessResult Run(const std::vector<std::string>& iArguments, long iLimit) {
    ZORHostProcessOptions options;
    options.AddressSpaceLimit = iLimit;
    return ZORRunCompassHost(iArguments, _Directory.GetPath(), options);
  }

  // The least limit, to iPrecision, between iLow (fails) and iHigh
  // (succeeds) at which iSucceeds holds.
  template <typename Check>
  static long Least(long iLow, long iHigh, long iPrecision, Check iSucceeds) {
    while (iHigh - iLow > iPrecision) {
      long middle = iLow + (iHigh - iLow) / 2;
      if (iSucceeds(middle))
        iHigh = middle;
      else
        iLow = middle;
    }
    return iHigh;
  }

  const std::vector<std::string> _Arguments{"--json", "-o", "results.json", "--svg", "picture.svg",
                                            "--glb", "product.glb", "scene.json"};
  ZORHostTestDirectory _Directory;
};

TEST_F(ZORHostOutOfMemoryTest, RunShortOfMemorySaysSoAndLeavesNoOutput) {
  auto starts = [&](long iLimit) { return Run({"--version"}, iLimit).ExitStatus == 0; };
  // The libraries that the program loads (OCCT's, with the CAD readers)
  // decide what it needs to start.
  long startsSurely = 64 * kKilobyte * kKilobyte;
  while (!starts(startsSurely)) {
    startsSurely *= 2;
    ASSERT_LT(startsSurely, 1L << 34) << "the program does not start with any limit";
  }
  long start = Least(kKilobyte * kKilobyte, startsSurely, 256 * kKilobyte, starts);
  auto succeeds = [&](long iLimit) {
    ZORHostProcessResult result = Run(_Arguments, iLimit);
    for (const char* output : {"results.json", "picture.svg", "product.glb"})
      std::filesystem::remove(_Directory.PathOf(output));
    return result.ExitStatus == 0;
  };
  long enough = start + 64 * kKilobyte * kKilobyte;
  while (!succeeds(enough)) {
    enough = start + 2 * (enough - start);
    ASSERT_LT(enough, 1L << 34) << "the run does not succeed with any limit";
  }
  long run = Least(start, enough, 256 * kKilobyte, succeeds);
  ASSERT_LT(start, run);
  int shortOfMemory = 0;
  for (int step = 1; step <= 24; ++step) {
    long limit = run - (run - start) * step / 25;
    SCOPED_TRACE("address space of " + std::to_string(limit / kKilobyte) + " KB (the run needs " +
                 std::to_string(run / kKilobyte) + " KB, the start " + std::to_string(start / kKilobyte) + " KB)");
    ZORHostProcessResult result = Run(_Arguments, limit);
    if (result.ExitStatus == 0) {
      EXPECT_EQ((std::set<std::string>{"picture.svg", "product.glb", "results.json", "scene.json"}), _Directory.List());
      for (const char* output : {"results.json", "picture.svg", "product.glb"})
        std::filesystem::remove(_Directory.PathOf(output));
      continue;
    }
    ++shortOfMemory;
    EXPECT_EQ(1, result.ExitStatus);
    EXPECT_EQ("compass-host: error: out of memory\n", result.Err);
    EXPECT_EQ("", result.Out);
    EXPECT_EQ((std::set<std::string>{"scene.json"}), _Directory.List());
  }
  EXPECT_LT(0, shortOfMemory) << "no limit of the band made the run fail";
}

}  // namespace
