// Texts kept for later: they come back whole and in order, as often as
// asked, whether they stayed in memory or went to the file; an emptied spool
// takes new texts; a file that cannot be made is a ZORHostSpoolError that
// names the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/ZORHostSpool.h"

namespace {

struct ZORSpoolCase {
  const char* Label;
  std::size_t MemoryLimit;
  bool InFile;
};

void PrintTo(const ZORSpoolCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

// Texts of every kind a writer hands over: empty, with NUL bytes, and one
// larger than the pieces in which the file is written and read.
std::vector<std::string> Texts() {
  std::vector<std::string> texts = {"first line\n", "", std::string("a\0b", 3), "second line\n"};
  std::string large(3 << 18, 'x');
  large[12345] = 'y';
  texts.push_back(large);
  for (int text = 0; text < 1000; ++text) texts.push_back("text " + std::to_string(text));
  return texts;
}

std::vector<std::string> ReadBack(ZORHostSpool& ioSpool) {
  std::vector<std::string> texts;
  ioSpool.ForEach([&texts](std::string_view iText) { texts.emplace_back(iText); });
  return texts;
}

class ZORHostSpoolTest : public ::testing::TestWithParam<ZORSpoolCase> {};

TEST_P(ZORHostSpoolTest, TextsComeBackWholeAndInOrderAsOftenAsAsked) {
  ZORHostSpool spool(GetParam().MemoryLimit);
  const std::vector<std::string> texts = Texts();
  std::uint64_t bytes = 0;
  for (const std::string& text : texts) {
    spool.Append(text);
    bytes += text.size();
  }
  EXPECT_EQ(GetParam().InFile, spool.InFile());
  EXPECT_EQ(texts.size(), spool.GetCount());
  EXPECT_EQ(bytes, spool.GetBytes());
  EXPECT_EQ(texts, ReadBack(spool));
  EXPECT_EQ(texts, ReadBack(spool));

  spool.Clear();
  EXPECT_TRUE(spool.IsEmpty());
  EXPECT_TRUE(ReadBack(spool).empty());
  spool.Append("after");
  EXPECT_EQ(std::vector<std::string>{"after"}, ReadBack(spool));
}

INSTANTIATE_TEST_SUITE_P(Limits, ZORHostSpoolTest,
                         ::testing::Values(ZORSpoolCase{"InMemory", 64 << 20, false},
                                           ZORSpoolCase{"InFileFromTheStart", 0, true},
                                           ZORSpoolCase{"InFileOnceTheLimitIsPassed", 100, true}),
                         [](const ::testing::TestParamInfo<ZORSpoolCase>& iInfo) { return iInfo.param.Label; });

// TMPDIR as the test set it, put back when the test ends.
class ZORTemporaryFolder {
 public:
  explicit ZORTemporaryFolder(const char* iFolder) {
    if (const char* pOld = std::getenv("TMPDIR")) {
      _HadOne = true;
      _Old = pOld;
    }
    setenv("TMPDIR", iFolder, 1);
  }
  ~ZORTemporaryFolder() {
    if (_HadOne)
      setenv("TMPDIR", _Old.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  bool _HadOne = false;
  std::string _Old;
};

TEST(ZORHostSpoolFileTest, FolderThatTakesNoFileIsAnErrorOnlyOnceTheTextsPassTheLimit) {
  ZORTemporaryFolder folder("/nonexistent-folder-of-compass-host-tests");
  ZORHostSpool spool(16);
  spool.Append("short");
  EXPECT_FALSE(spool.InFile());
  try {
    spool.Append("long enough to pass the limit");
    FAIL() << "no error";
  } catch (const ZORHostSpoolError& iError) {
    EXPECT_EQ(std::string("cannot make a temporary file in /nonexistent-folder-of-compass-host-tests: "
                          "No such file or directory"),
              iError.what());
  }
}

}  // namespace
