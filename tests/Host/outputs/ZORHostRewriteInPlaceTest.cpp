// Targets that a new file cannot stand in for, through the built program: a
// file of several hard links (a new file would leave the other names with
// the old content) and a writable file in a directory that takes no new
// file are rewritten in place, keeping the file itself (its inode, links,
// owner and mode), and only once every other output of the run is ready, so
// that a run that fails leaves them as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/ZORHostProcess.h"

namespace {

struct stat StatusOf(const std::string& iPath) {
  struct stat status {};
  EXPECT_EQ(0, stat(iPath.c_str(), &status)) << iPath << ": " << std::strerror(errno);
  return status;
}

class ZORHostRewriteInPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZORHostProcessResult run = ZORRunCompassHost({"--svg", "picture.svg"}, _Reference.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    _Report = run.Out;
    _Picture = _Reference.Read("picture.svg");
  }

  ZORHostTestDirectory _Reference;
  ZORHostTestDirectory _Directory;
  std::string _Report;
  std::string _Picture;
};

TEST_F(ZORHostRewriteInPlaceTest, FileOfSeveralLinksIsRewrittenAndEveryNameSeesIt) {
  _Directory.Write("report.txt", "an old report, longer than nothing at all");
  std::filesystem::create_hard_link(_Directory.PathOf("report.txt"), _Directory.PathOf("other-name.txt"));
  std::string path = _Directory.PathOf("report.txt");
  ASSERT_EQ(0, chmod(path.c_str(), 0604));
  struct stat before = StatusOf(path);

  ZORHostProcessResult run = ZORRunCompassHost({"--svg", "picture.svg", "-o", "report.txt"}, _Directory.GetPath());
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  EXPECT_EQ(_Report, _Directory.Read("report.txt"));
  EXPECT_EQ(_Report, _Directory.Read("other-name.txt"));
  EXPECT_EQ(_Picture, _Directory.Read("picture.svg"));
  struct stat after = StatusOf(path);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(2u, after.st_nlink);
  EXPECT_EQ(0604u, after.st_mode & 07777);
  EXPECT_EQ((std::set<std::string>{"other-name.txt", "picture.svg", "report.txt"}), _Directory.List());
}

TEST_F(ZORHostRewriteInPlaceTest, RunThatFailsLeavesTheLinkedFileAsItWas) {
  // The picture cannot be written (a full device), so the run fails before
  // the linked file is touched; a file that is not there cannot be read
  // either.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to fill";
  _Directory.Write("report.txt", "old");
  std::filesystem::create_hard_link(_Directory.PathOf("report.txt"), _Directory.PathOf("other-name.txt"));
  ZORHostProcessResult run = ZORRunCompassHost({"--svg", "/dev/full", "-o", "report.txt"}, _Directory.GetPath());
  EXPECT_EQ(1, run.ExitStatus);
  EXPECT_EQ("compass-host: error: cannot write /dev/full: write failed: No space left on device\n", run.Err);
  EXPECT_EQ("old", _Directory.Read("report.txt"));
  EXPECT_EQ("old", _Directory.Read("other-name.txt"));
  EXPECT_EQ((std::set<std::string>{"other-name.txt", "report.txt"}), _Directory.List());
}

TEST_F(ZORHostRewriteInPlaceTest, WritableFileInADirectoryThatTakesNoNewFileIsRewritten) {
  // Root may create files in any directory it can see: the program then runs
  // as nobody, for whom the directory is read-only.
  ZORHostProcessOptions options;
  if (geteuid() == 0) {
    options.User = 65534;
    options.Group = 65534;
    ASSERT_EQ(0, chmod(_Directory.GetPath().c_str(), 0777));
  }
  std::filesystem::create_directories(_Directory.PathOf("locked"));
  _Directory.Write("locked/report.txt", "old");
  std::string file = _Directory.PathOf("locked/report.txt");
  ASSERT_EQ(0, chmod(file.c_str(), 0666));
  std::string folder = _Directory.PathOf("locked");
  ASSERT_EQ(0, chmod(folder.c_str(), 0555));
  ino_t before = StatusOf(file).st_ino;

  ZORHostProcessResult run = ZORRunCompassHost({"--svg", "picture.svg", "-o", "locked/report.txt"}, _Directory.GetPath(), options);
  EXPECT_EQ(0, run.ExitStatus) << run.Err;
  EXPECT_EQ(_Report, _Directory.Read("locked/report.txt"));
  EXPECT_EQ(before, StatusOf(file).st_ino);
  std::set<std::string> inside;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) inside.insert(entry.path().filename().string());
  EXPECT_EQ((std::set<std::string>{"report.txt"}), inside);

  // A new name there cannot be made at all: nothing is written.
  std::filesystem::remove(_Directory.PathOf("picture.svg"));
  run = ZORRunCompassHost({"--svg", "picture.svg", "-o", "locked/new.txt"}, _Directory.GetPath(), options);
  EXPECT_EQ(1, run.ExitStatus);
  EXPECT_EQ("compass-host: error: cannot write locked/new.txt: cannot create a file beside it: Permission denied\n",
            run.Err);
  EXPECT_EQ((std::set<std::string>{"locked"}), _Directory.List());
  chmod(folder.c_str(), 0755);
}

}  // namespace
