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
#ifndef ZORHostProcess_H
#define ZORHostProcess_H

#include <set>
#include <string>
#include <vector>

struct ZORHostProcessResult {
  // The exit status, or 128 + the signal that ended the program.
  int ExitStatus = -1;
  std::string Out;
  std::string Err;
};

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

// The text of a file of the test sources (tests/Host/...).
std::string ZORReadHostTestFile(const std::string& iRelativePath);
// Rewrites a file of the test sources; for refreshing expected files.
void ZORWriteHostTestFile(const std::string& iRelativePath, const std::string& iText);

#endif
