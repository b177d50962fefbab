// Each kind of output target through the built program: regular files are
// replaced whole (a replaced file keeps its permissions), links are followed
// and their target replaced, descriptors of the program (standard output, a
// process substitution, /dev/fd/N), FIFOs and devices are written in place
// and never replaced; the outputs of a run are put in place together or not
// at all; no output may be the input scene. Devices are made in the test's
// own directory (as root; otherwise the system's /dev/null and /dev/full,
// which a user cannot replace), so that a fault never touches the system's
// files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/ZORHostProcess.h"

namespace {

struct stat StatusOf(const std::string& iPath) {
  struct stat status {};
  EXPECT_EQ(0, lstat(iPath.c_str(), &status)) << iPath << ": " << std::strerror(errno);
  return status;
}

std::string LinkText(const std::string& iPath) {
  std::error_code error;
  return std::filesystem::read_symlink(iPath, error).string();
}

// Everything that can be read from a descriptor now, without waiting.
std::string Drain(int iDescriptor) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(iDescriptor, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return text;
  }
}

class ZORHostOutputTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The report of the built-in scene: what every target below must get.
    ZORHostProcessResult run = ZORRunCompassHost({}, _Directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    _Report = run.Out;
  }

  ZORHostProcessResult Run(const std::vector<std::string>& iArguments, const ZORHostProcessOptions& iOptions = {}) {
    return ZORRunCompassHost(iArguments, _Directory.GetPath(), iOptions);
  }

  // A character device in the test directory like the system's iSystemPath
  // (as root), or the system's device itself, which a user cannot replace.
  // Empty as root when the system has no such device or no node of it can
  // be made and opened here (no CAP_MKNOD, or a device cgroup); a node made
  // but refused is removed, so that the test directory holds nothing of it.
  std::string Device(const std::string& iName, const char* iSystemPath) {
    if (geteuid() != 0) return iSystemPath;
    struct stat system {};
    if (stat(iSystemPath, &system) != 0) return "";
    std::string path = _Directory.PathOf(iName);
    if (mknod(path.c_str(), S_IFCHR | 0666, system.st_rdev) != 0) return "";
    int descriptor = open(path.c_str(), O_WRONLY);
    if (descriptor < 0) {
      unlink(path.c_str());
      return "";
    }
    close(descriptor);
    return path;
  }

  ZORHostTestDirectory _Directory;
  std::string _Report;
};

TEST_F(ZORHostOutputTargetTest, RegularFileIsReplacedWholeAndKeepsItsPermissions) {
  mode_t mask = umask(0);
  umask(mask);
  struct Case {
    const char* Name;
    bool Exists;
    mode_t Before;
    // Of a new file: the usual ones. The set-user-ID bit of the file
    // replaced is not given to its new content.
    mode_t After;
  };
  const Case cases[] = {{"new", false, 0, 0666 & ~mask},
                        {"shared", true, 0644, 0644},
                        {"private", true, 0600, 0600},
                        {"group", true, 0640, 0640},
                        {"setUserId", true, 04755, 0755}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    ZORHostTestDirectory directory;
    std::string path = directory.PathOf("report.txt");
    ino_t before = 0;
    if (testCase.Exists) {
      directory.Write("report.txt", "an older report that is longer than nothing");
      ASSERT_EQ(0, chmod(path.c_str(), testCase.Before));
      before = StatusOf(path).st_ino;
    }
    ZORHostProcessResult run = ZORRunCompassHost({"-o", "report.txt"}, directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    EXPECT_EQ(_Report, directory.Read("report.txt"));
    struct stat after = StatusOf(path);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_EQ(testCase.After, after.st_mode & 07777);
    // Replaced by a new file, never rewritten in place.
    if (testCase.Exists) {
      EXPECT_NE(before, after.st_ino);
    }
    EXPECT_EQ((std::set<std::string>{"report.txt"}), directory.List());
  }
}

TEST_F(ZORHostOutputTargetTest, ReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner; CI runs as root";
  struct Case {
    uid_t Owner;
    gid_t Group;
    mode_t Mode;
  };
  const Case cases[] = {{1234, 5678, 0640}, {65534, 0, 0600}, {0, 4321, 0664}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(std::to_string(testCase.Owner) + ":" + std::to_string(testCase.Group));
    ZORHostTestDirectory directory;
    directory.Write("report.txt", "old");
    std::string path = directory.PathOf("report.txt");
    ASSERT_EQ(0, chown(path.c_str(), testCase.Owner, testCase.Group));
    ASSERT_EQ(0, chmod(path.c_str(), testCase.Mode));
    ino_t before = StatusOf(path).st_ino;
    ZORHostProcessResult run = ZORRunCompassHost({"-o", "report.txt"}, directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    EXPECT_EQ(_Report, directory.Read("report.txt"));
    struct stat after = StatusOf(path);
    EXPECT_NE(before, after.st_ino);
    EXPECT_EQ(testCase.Owner, after.st_uid);
    EXPECT_EQ(testCase.Group, after.st_gid);
    EXPECT_EQ(testCase.Mode, after.st_mode & 07777);
  }
}

TEST_F(ZORHostOutputTargetTest, LongNameUpToTheLimitOfItsDirectoryIsWritten) {
  // The new file beside the target has a shorter name when the target's is
  // long; a cut never splits a character (the last names end in "é").
  std::vector<std::string> names;
  for (std::size_t length : {244, 245, 250, 255}) names.push_back(std::string(length, 'r'));
  names.push_back(std::string(241, 'r') + "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    for (bool existing : {false, true}) {
      SCOPED_TRACE(existing ? "replaced" : "new");
      ZORHostTestDirectory directory;
      if (existing) directory.Write(name, "old");
      ZORHostProcessResult run = ZORRunCompassHost({"-o", name}, directory.GetPath());
      ASSERT_EQ(0, run.ExitStatus) << run.Err;
      EXPECT_EQ(_Report, directory.Read(name));
      EXPECT_EQ((std::set<std::string>{name}), directory.List());
    }
  }
  // One byte past the limit is the system's refusal, said once.
  ZORHostTestDirectory directory;
  ZORHostProcessResult run = ZORRunCompassHost({"-o", std::string(256, 'r')}, directory.GetPath());
  EXPECT_EQ(1, run.ExitStatus);
  EXPECT_NE(std::string::npos, run.Err.find("File name too long")) << run.Err;
  EXPECT_TRUE(directory.List().empty());
}

TEST_F(ZORHostOutputTargetTest, LinkIsFollowedAndTheFileItLeadsToIsReplaced) {
  struct Case {
    const char* Name;
    // Links made before the run: (link, what it holds).
    std::vector<std::pair<std::string, std::string>> Links;
    bool TargetExists;
    // The file that must receive the report.
    std::string Target;
  };
  const std::string absolute = _Directory.PathOf("files/report.txt");
  const Case cases[] = {
      {"Relative", {{"out.txt", "files/report.txt"}}, true, "files/report.txt"},
      {"Absolute", {{"out.txt", absolute}}, true, "files/report.txt"},
      {"RelativeToTheLinksOwnDirectory",
       {{"out.txt", "links/next"}, {"links/next", "../files/report.txt"}},
       true,
       "files/report.txt"},
      {"Dangling", {{"out.txt", "files/report.txt"}}, false, "files/report.txt"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    std::filesystem::remove_all(_Directory.PathOf("files"));
    std::filesystem::remove_all(_Directory.PathOf("links"));
    std::filesystem::remove(_Directory.PathOf("out.txt"));
    std::filesystem::create_directories(_Directory.PathOf("files"));
    std::filesystem::create_directories(_Directory.PathOf("links"));
    if (testCase.TargetExists) _Directory.Write(testCase.Target, "old");
    for (const auto& [link, target] : testCase.Links) std::filesystem::create_symlink(target, _Directory.PathOf(link));

    ZORHostProcessResult run = Run({"-o", "out.txt"});
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    EXPECT_EQ(_Report, _Directory.Read(testCase.Target));
    EXPECT_TRUE(S_ISREG(StatusOf(_Directory.PathOf(testCase.Target)).st_mode));
    for (const auto& [link, target] : testCase.Links) {
      EXPECT_TRUE(S_ISLNK(StatusOf(_Directory.PathOf(link)).st_mode)) << link << " is no longer a link";
      EXPECT_EQ(target, LinkText(_Directory.PathOf(link)));
    }
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(_Directory.PathOf("files")))
      files.insert(entry.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"report.txt"}), files);
  }
}

TEST_F(ZORHostOutputTargetTest, DescriptorOfTheProgramIsWrittenInPlace) {
  // Standard output under three names, and a pipe passed as descriptor 3 as
  // a shell passes a process substitution >(...).
  std::filesystem::create_symlink("/proc/self/fd/1", _Directory.PathOf("my-stdout"));
  struct Case {
    std::vector<std::string> Arguments;
    bool ToPipe;
  };
  const Case cases[] = {
      {{"-o", "-"}, false},        {{"-o", "my-stdout"}, false},         {{"-o", "/proc/self/fd/1"}, false},
      {{"-o", "/dev/fd/3"}, true}, {{"--output=/proc/self/fd/3"}, true},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.Arguments));
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    ZORHostProcessOptions options;
    options.Descriptors = {{3, pipeEnds[1]}};
    ZORHostProcessResult run = Run(testCase.Arguments, options);
    close(pipeEnds[1]);
    std::string piped = Drain(pipeEnds[0]);
    close(pipeEnds[0]);
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    EXPECT_EQ(testCase.ToPipe ? _Report : "", piped);
    EXPECT_EQ(testCase.ToPipe ? "" : _Report, run.Out);
    EXPECT_EQ("/proc/self/fd/1", LinkText(_Directory.PathOf("my-stdout")));
    EXPECT_EQ((std::set<std::string>{"my-stdout"}), _Directory.List());
  }
}

TEST_F(ZORHostOutputTargetTest, FifoIsWrittenInPlaceAndStaysAFifo) {
  std::string path = _Directory.PathOf("fifo");
  if (mkfifo(path.c_str(), 0600) != 0) GTEST_SKIP() << "cannot make a FIFO here: " << std::strerror(errno);
  // The reader is there before the program opens the FIFO, and the report
  // fits into the FIFO's buffer, so the program never waits.
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_LE(0, reader);
  ZORHostProcessResult run = Run({"--svg", "picture.svg", "-o", "fifo"});
  std::string received = Drain(reader);
  close(reader);
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  EXPECT_EQ(_Report, received);
  EXPECT_TRUE(S_ISFIFO(StatusOf(path).st_mode));
  EXPECT_EQ((std::set<std::string>{"fifo", "picture.svg"}), _Directory.List());
}

TEST_F(ZORHostOutputTargetTest, DeviceIsWrittenInPlaceAndNeverReplaced) {
  std::string null = Device("null", "/dev/null");
  if (null.empty()) GTEST_SKIP() << "root cannot make a usable device here (no CAP_MKNOD or a device cgroup)";
  struct stat before = StatusOf(null);
  // Twice in one run: a device takes one output after the other.
  ZORHostProcessResult run = Run({"--svg", null, "-o", null});
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  EXPECT_EQ("", run.Out);
  struct stat after = StatusOf(null);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(before.st_rdev, after.st_rdev);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(ZORHostOutputTargetTest, OutputsArePutInPlaceTogetherOrNotAtAll) {
  std::string full = Device("full", "/dev/full");
  struct Case {
    const char* Name;
    std::vector<std::string> Arguments;
    // The start of the error, after "compass-host: error: ".
    std::string Error;
  };
  std::vector<Case> cases = {
      {"MissingDirectory",
       {"--svg", "picture.svg", "-o", "no/such/dir/report.txt"},
       "cannot write no/such/dir/report.txt: cannot find its directory: No such file or directory"},
      {"MissingDirectoryFirst",
       {"--svg", "no/such/dir/picture.svg", "-o", "report.txt"},
       "cannot write no/such/dir/picture.svg: cannot find its directory: No such file or directory"},
      {"Directory", {"--svg", "picture.svg", "-o", "subdir"}, "cannot write subdir: it is a directory"},
  };
  if (!full.empty())
    cases.push_back({"DeviceThatIsFull",
                     {"--svg", "picture.svg", "-o", full},
                     "cannot write " + full + ": write failed: No space left on device"});
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    for (bool existing : {false, true}) {
      SCOPED_TRACE(existing ? "over existing files" : "new files");
      std::filesystem::create_directories(_Directory.PathOf("subdir"));
      for (const char* pName : {"picture.svg", "report.txt"}) {
        std::filesystem::remove(_Directory.PathOf(pName));
        if (existing) _Directory.Write(pName, "old");
      }
      ZORHostProcessResult run = Run(testCase.Arguments);
      EXPECT_EQ(1, run.ExitStatus);
      EXPECT_EQ(0u, run.Err.rfind("compass-host: error: " + testCase.Error, 0)) << run.Err;
      std::set<std::string> expected{"subdir"};
      if (existing) expected.insert({"picture.svg", "report.txt"});
      if (!full.empty() && full.rfind(_Directory.GetPath(), 0) == 0) expected.insert("full");
      EXPECT_EQ(expected, _Directory.List());
      if (existing) {
        EXPECT_EQ("old", _Directory.Read("picture.svg"));
        EXPECT_EQ("old", _Directory.Read("report.txt"));
      }
    }
  }
}

TEST_F(ZORHostOutputTargetTest, PipeWhoseReaderWentAwayHasReadWhatItWanted) {
  // compass-host --svg picture.svg | head, with head already gone: the
  // program is not killed by SIGPIPE half-way and says nothing, the picture
  // is written, and the run counts as done.
  ASSERT_EQ(0, Run({"--svg", "expected.svg"}).ExitStatus);
  const std::string picture = _Directory.Read("expected.svg");
  for (const char* pTarget : {"-", "/dev/fd/3"}) {
    SCOPED_TRACE(pTarget);
    std::filesystem::remove(_Directory.PathOf("picture.svg"));
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    close(pipeEnds[0]);
    ZORHostProcessOptions options;
    options.Descriptors = {{std::string(pTarget) == "-" ? 1 : 3, pipeEnds[1]}};
    ZORHostProcessResult run = Run({"--svg", "picture.svg", "-o", pTarget}, options);
    close(pipeEnds[1]);
    EXPECT_EQ(0, run.ExitStatus);
    EXPECT_EQ("", run.Err);
    EXPECT_EQ(picture, _Directory.Read("picture.svg"));
    EXPECT_EQ((std::set<std::string>{"expected.svg", "picture.svg"}), _Directory.List());
  }
}

TEST_F(ZORHostOutputTargetTest, OutputNeverReplacesTheInputScene) {
  ASSERT_EQ(0, Run({"--write-scene", "scene.json"}).ExitStatus);
  const std::string scene = _Directory.Read("scene.json");
  std::filesystem::create_symlink("scene.json", _Directory.PathOf("link.json"));
  std::filesystem::create_hard_link(_Directory.PathOf("scene.json"), _Directory.PathOf("hard.json"));
  struct Case {
    std::vector<std::string> Arguments;
    bool SceneOnStandardInput;
    const char* Error;
  };
  const Case cases[] = {
      {{"-o", "scene.json", "scene.json"},
       false,
       "--output scene.json: that is the scene being read (scene.json); an output never replaces its input"},
      {{"--svg", "./scene.json", "scene.json"},
       false,
       "--svg ./scene.json: that is the scene being read (scene.json); an output never replaces its input"},
      {{"-o", "link.json", "scene.json"},
       false,
       "--output link.json: that is the scene being read (scene.json); an output never replaces its input"},
      {{"-o", "scene.json", "link.json"},
       false,
       "--output scene.json: that is the scene being read (link.json); an output never replaces its input"},
      {{"-o", "hard.json", "scene.json"},
       false,
       "--output hard.json: that is the scene being read (scene.json); an output never replaces its input"},
      {{"--write-scene", "scene.json", "scene.json"},
       false,
       "--write-scene scene.json: that is the scene being read (scene.json); an output never replaces its input"},
      {{"-o", "scene.json", "-"},
       true,
       "--output scene.json: that is the scene being read (standard input); an output never replaces its input"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.Arguments));
    ZORHostProcessOptions options;
    int input = -1;
    if (testCase.SceneOnStandardInput) {
      // The shell opens the scene as standard input: compass-host - < scene.json
      input = open(_Directory.PathOf("scene.json").c_str(), O_RDONLY);
      ASSERT_LE(0, input);
      options.Descriptors = {{0, input}};
    }
    ZORHostProcessResult run = Run(testCase.Arguments, options);
    if (input >= 0) close(input);
    EXPECT_EQ(2, run.ExitStatus);
    // A fault of the files named, not of the command line's form: no
    // pointer to the help.
    EXPECT_EQ(std::string("compass-host: error: ") + testCase.Error + "\n", run.Err);
    EXPECT_EQ(scene, _Directory.Read("scene.json"));
    EXPECT_EQ((std::set<std::string>{"hard.json", "link.json", "scene.json"}), _Directory.List());
  }
}

}  // namespace
