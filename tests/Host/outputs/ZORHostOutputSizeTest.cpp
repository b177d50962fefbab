// What the host writes stays a small multiple of what it reads: the report
// of a deep chain or of one huge name beside small ones within four times
// the scene plus a little per object (its tables padded no wider than
// their limit, deep rows showing their depth), the picture of a huge name
// bounded, and a path dump of many paths through a long navigation text
// bounded by the scene and a little per path (each trace line cut with the
// count of what was left out), in memory as on disk. A writer that must
// hold its text in a temporary file and cannot make one says so and leaves
// nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ZORHostProcess.h"
#include "support/ZORHostSanitizer.h"

namespace {

const std::size_t kLongName = 1 << 20;

// A chain of iDepth objects, each the only child of the one before, and a
// selection of the whole chain.
std::string Chain(int iDepth) {
  std::string objects, path;
  for (int object = 0; object < iDepth; ++object) {
    std::string name = "\"C" + std::to_string(object) + "\"";
    if (object) {
      objects += ", ";
      path += ", ";
    }
    objects += "{\"name\": " + name + ", \"visu\": \"bag\"";
    if (object + 1 < iDepth) objects += ", \"children\": [\"C" + std::to_string(object + 1) + "\"]";
    objects += "}";
    path += name;
  }
  return "{\"name\": \"chain\", \"objects\": [" + objects + "], \"selection\": [[" + path + "]]}";
}

// A top object with one child of a huge name (drawn first in the
// picture) and 100 small ones.
std::string LongName() {
  std::string name(kLongName, 'N');
  std::string children, objects;
  for (int child = 0; child < 100; ++child) {
    children += ", \"L" + std::to_string(child) + "\"";
    objects += ", {\"name\": \"L" + std::to_string(child) + "\", \"visu\": \"bag\"}";
  }
  return "{\"name\": \"long name\", \"objects\": [{\"name\": \"Top\", \"visu\": \"bag\", \"children\": [\"" + name +
         "\"" + children + "]}, {\"name\": \"" + name + "\", \"visu\": \"bag\"}" + objects + "], " +
         "\"selection\": [[\"Top\", \"L1\"]]}";
}

struct ZORSizeCase {
  const char* Label;
  std::string (*Scene)();
  std::size_t Objects;
};

void PrintTo(const ZORSizeCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

class ZORHostReportSizeTest : public ::testing::TestWithParam<ZORSizeCase> {};

TEST_P(ZORHostReportSizeTest, ReportStaysWithinFourTimesTheSceneAndALittlePerObject) {
  ZORHostTestDirectory directory;
  const std::string scene = GetParam().Scene();
  directory.Write("scene.json", scene);
  ZORHostProcessResult run =
      ZORRunCompassHost({"-o", "report.txt", "--svg", "picture.svg", "scene.json"}, directory.GetPath());
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  const std::string report = directory.Read("report.txt");
  const std::size_t perObject = 200;
  EXPECT_LE(report.size(), 4 * scene.size() + perObject * GetParam().Objects);
  // The picture draws a bounded part of any scene, and quotes no name whole.
  EXPECT_LE(directory.Read("picture.svg").size(), 256u << 10);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ZORHostReportSizeTest,
    ::testing::Values(ZORSizeCase{"Chain3000", [] { return Chain(3000); }, 3000},
                      ZORSizeCase{"Chain30000", [] { return Chain(30000); }, 30000},
                      ZORSizeCase{"LongNameBeside100Objects", LongName, 102}),
    [](const ::testing::TestParamInfo<ZORSizeCase>& iInfo) { return std::string(iInfo.param.Label); });

// The lines of the report's object styles.
std::vector<std::string> ObjectStyleRows(const std::string& iReport) {
  std::vector<std::string> rows;
  std::size_t start = iReport.find("== Object styles");
  std::size_t end = iReport.find("\nAfter the reset:", start);
  std::size_t line = iReport.find("\n  object", start);
  for (std::size_t next = iReport.find('\n', line + 1); next <= end; next = iReport.find('\n', line + 1)) {
    rows.push_back(iReport.substr(line + 1, next - line - 1));
    line = next;
  }
  return rows;
}

TEST(ZORHostReportSizeTest, DeepRowsShowTheirDepthAndALongNameItsWholeText) {
  ZORHostTestDirectory directory;
  directory.Write("chain.json", Chain(40));
  directory.Write("long.json", LongName());
  ASSERT_EQ(0, ZORRunCompassHost({"-o", "chain.txt", "chain.json"}, directory.GetPath()).ExitStatus);
  ASSERT_EQ(0, ZORRunCompassHost({"-o", "long.txt", "long.json"}, directory.GetPath()).ExitStatus);

  std::vector<std::string> chain = ObjectStyleRows(directory.Read("chain.txt"));
  ASSERT_EQ(41u, chain.size());
  // Two blanks a level down to depth 16, then the depth instead.
  EXPECT_EQ(0u, chain[17].compare(0, 2 + 32 + 3, "  " + std::string(32, ' ') + "C16"));
  EXPECT_EQ(0u, chain[18].compare(0, 2 + 32 + 14, "  " + std::string(32, ' ') + "(depth 17) C17"));
  EXPECT_EQ(0u, chain[40].compare(0, 2 + 32 + 14, "  " + std::string(32, ' ') + "(depth 39) C39"));

  std::vector<std::string> rows = ObjectStyleRows(directory.Read("long.txt"));
  ASSERT_EQ(103u, rows.size());
  bool whole = false;
  for (const std::string& row : rows) {
    if (row.find(std::string(kLongName, 'N')) != std::string::npos)
      whole = true;
    else
      EXPECT_LT(row.size(), 120u) << row.substr(0, 200);
  }
  EXPECT_TRUE(whole) << "the long name is not in the table whole";
}

TEST(ZORHostPictureSizeTest, LongNameIsCutWithTheCountOfWhatWasLeftOut) {
  ZORHostTestDirectory directory;
  directory.Write("scene.json", LongName());
  ASSERT_EQ(0, ZORRunCompassHost({"--svg", "picture.svg", "scene.json"}, directory.GetPath()).ExitStatus);
  const std::string picture = directory.Read("picture.svg");
  const std::string cut = std::string(256, 'N') + "\u2026 (" + std::to_string(kLongName - 256) + " more characters)";
  EXPECT_NE(std::string::npos, picture.find("data-object=\"" + cut + "\""));
  EXPECT_EQ(std::string::npos, picture.find(std::string(257, 'N')));
}

// iPaths selection paths through an object whose navigation text is
// iTextBytes long.
std::string DumpScene(int iPaths, std::size_t iTextBytes) {
  std::string scene = "{\"objects\": [{\"name\": \"Top\", \"visu\": \"bag\", \"children\": [\"Mid\"], "
                      "\"navigationTexts\": [\"" +
                      std::string(iTextBytes, 't') +
                      "\"]}, {\"name\": \"Mid\", \"visu\": \"bag\", \"children\": [\"Leaf\"]}, "
                      "{\"name\": \"Leaf\", \"visu\": \"bag\"}], \"selection\": [";
  for (int path = 0; path < iPaths; ++path) scene += path ? ", [\"Top\", \"Mid\", \"Leaf\"]" : "[\"Top\", \"Mid\", \"Leaf\"]";
  return scene + "]}";
}

struct ZORDumpCase {
  const char* Label;
  int Paths;
  std::size_t TextBytes;
};

void PrintTo(const ZORDumpCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

class ZORHostTraceSizeTest : public ::testing::TestWithParam<ZORDumpCase> {};

TEST_P(ZORHostTraceSizeTest, DumpOfManyPathsStaysWithinTheSceneAndALittlePerPath) {
  ZORHostTestDirectory directory;
  const std::string scene = DumpScene(GetParam().Paths, GetParam().TextBytes);
  directory.Write("scene.json", scene);
  ZORHostProcessOptions options;
  options.Environment = {"PLMCOMPASS_DEBUG=1"};
#ifndef ZOR_HOST_UNDER_ASAN
  // Held whole, the trace of the larger case alone would take more.
  options.AddressSpaceLimit = 128L << 20;
#endif
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--json", "-o", "results.json", "scene.json"},
        std::vector<std::string>{"-o", "results.json", "scene.json"}}) {
    SCOPED_TRACE(arguments.front());
    ZORHostProcessResult run = ZORRunCompassHost(arguments, directory.GetPath(), options);
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    const std::string written = directory.Read("results.json");
    const std::size_t perPath = 2000;
    EXPECT_LE(written.size(), scene.size() + perPath * static_cast<std::size_t>(GetParam().Paths));
    // "label 1 element 1: " and the text, of which a trace line keeps 256
    // characters.
    const std::size_t leftOut = 19 + GetParam().TextBytes - 256;
    EXPECT_NE(std::string::npos, written.find("label 1 element 1: ttt"));
    EXPECT_NE(std::string::npos, written.find("t\u2026 (" + std::to_string(leftOut) + " more characters)"));
  }
}

INSTANTIATE_TEST_SUITE_P(Dumps, ZORHostTraceSizeTest,
                         ::testing::Values(ZORDumpCase{"TwoHundredPathsThrough256kB", 200, 256 << 10},
                                           ZORDumpCase{"ThousandPathsThrough128kB", 1000, 128 << 10}),
                         [](const ::testing::TestParamInfo<ZORDumpCase>& iInfo) {
                           return std::string(iInfo.param.Label);
                         });

// A document of more than the megabyte a writer holds in memory goes
// through a temporary file in $TMPDIR; a smaller one does not need one.
TEST(ZORHostTemporaryFileTest, FolderThatTakesNoFileFailsOnlyTheLargeDocumentAndLeavesNothing) {
  ZORHostTestDirectory directory;
  directory.Write("chain.json", Chain(3000));
  ZORHostProcessOptions options;
  options.Environment = {"TMPDIR=" + directory.PathOf("missing")};
  ZORHostProcessResult small = ZORRunCompassHost({"--json", "-o", "small.json"}, directory.GetPath(), options);
  EXPECT_EQ(0, small.ExitStatus) << small.Err;

  ZORHostProcessResult large =
      ZORRunCompassHost({"--json", "-o", "large.json", "--svg", "picture.svg", "chain.json"}, directory.GetPath(), options);
  EXPECT_EQ(1, large.ExitStatus);
  EXPECT_EQ("compass-host: error: cannot make a temporary file in " + directory.PathOf("missing") +
                ": No such file or directory\n",
            large.Err);
  EXPECT_EQ("", large.Out);
  EXPECT_EQ((std::set<std::string>{"chain.json", "small.json"}), directory.List());
}

}  // namespace
