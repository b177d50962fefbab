// ZORHostProcess.h
//
// Runs the built compass-host for a test, in a directory of the test's own,
// with the test's environment less PLMCOMPASS_DEBUG (so that the library's
// debug flag is off unless the test sets it), and gives back what it
// printed and how it ended.
//
//   ZORHostTestDirectory directory;                       // removed with its content
//   directory.Write("scene.json", text);
//   ZORHostProcessResult run = ZORRunCompassHost({"--json", "scene.json"}, directory.GetPath());
//   EXPECT_EQ(2, run.ExitStatus);
//
// ZORHostProcessOptions give the program a standard input, a terminal for
// its standard error (and output), descriptors of the test's own, limits on
// its memory or file size, another user to run as, or a step of the test
// to take while it runs (a signal to send). The program starts with every
// signal at its default disposition and none blocked, whatever the test
// inherited (a script's background job ignores SIGINT). ZORRunProgram runs
// any other program the same way, e.g. a shell:
//
//   ZORRunProgram({"/bin/bash", "-c", "compass-host --help"}, directory.GetPath(), options);
#ifndef ZORHostProcess_H
#define ZORHostProcess_H

#include <sys/types.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct ZORHostProcessResult {
  // The exit status, or 128 + the signal that ended the program.
  int ExitStatus = -1;
  std::string Out;
  // Standard error, or what the program wrote to its terminal.
  std::string Err;
};

struct ZORHostProcessOptions {
  // "NAME=value" entries added to the environment.
  std::vector<std::string> Environment;
  // The text of standard input (a file that holds it); without it,
  // standard input is /dev/null.
  bool HasInput = false;
  std::string Input;
  // Standard error is a pseudo-terminal of this many columns, read while
  // the program runs.
  bool ErrorIsTerminal = false;
  int TerminalColumns = 100;
  // Standard output is that terminal too (Err then holds both).
  bool OutputIsTerminal = false;
  // Descriptors of the test passed on: (number in the program, descriptor
  // of the test), e.g. the write end of a pipe as descriptor 3.
  std::vector<std::pair<int, int>> Descriptors;
  // RLIMIT_AS of the program in bytes; 0 for none.
  long AddressSpaceLimit = 0;
  // RLIMIT_FSIZE of the program in bytes (ulimit -f); 0 for none.
  long FileSizeLimit = 0;
  // The user and group the program runs as (the test must be root); -1:
  // the test's own.
  int User = -1;
  int Group = -1;
  // Called once while the program runs, with its process id: at once, or,
  // when standard error is a terminal and WhenTerminalShows is not empty,
  // once the terminal has shown that text.
  std::function<void(pid_t iProcess)> WhileRunning;
  std::string WhenTerminalShows;
};

// iProgram: the program's path and its arguments.
ZORHostProcessResult ZORRunProgram(const std::vector<std::string>& iProgram, const std::string& iDirectory,
                                   const ZORHostProcessOptions& iOptions);
ZORHostProcessResult ZORRunCompassHost(const std::vector<std::string>& iArguments, const std::string& iDirectory,
                                       const ZORHostProcessOptions& iOptions);
// iEnvironment: "NAME=value" entries added to the environment.
ZORHostProcessResult ZORRunCompassHost(const std::vector<std::string>& iArguments, const std::string& iDirectory,
                                       const std::vector<std::string>& iEnvironment = {});

class ZORHostTestDirectory {
 public:
  ZORHostTestDirectory();
  ~ZORHostTestDirectory();
  ZORHostTestDirectory(const ZORHostTestDirectory&) = delete;
  ZORHostTestDirectory& operator=(const ZORHostTestDirectory&) = delete;

  const std::string& GetPath() const { return _Path; }
  std::string PathOf(const std::string& iName) const { return _Path + "/" + iName; }
  void Write(const std::string& iName, const std::string& iText) const;
  std::string Read(const std::string& iName) const;
  bool Exists(const std::string& iName) const;
  // The names of the files in the directory.
  std::set<std::string> List() const;

 private:
  std::string _Path;
};

// The text of the file at iPath; empty when it cannot be read.
std::string ZORReadFile(const std::string& iPath);
// The text of a file of the project (examples/..., docs/...); throws when
// it is missing.
std::string ZORReadProjectFile(const std::string& iRelativePath);
// The scene of docs/scene-format.md: its first JSON block; throws when the
// file has none.
std::string ZORSceneOfTheFormatDescription();
// The text of a file of the test sources (tests/Host/...).
std::string ZORReadHostTestFile(const std::string& iRelativePath);
// Rewrites a file of the test sources; for refreshing expected files.
void ZORWriteHostTestFile(const std::string& iRelativePath, const std::string& iText);

#endif
