/*
 * Runs the host program as a child process and gives tests temporary directories and access to
 * their source files. A run prepares the environment and arguments, forks, sends the child's two
 * output streams to files, waits for its end and only then reads and removes those files. Using
 * files rather than pipes means that the child cannot block on a full pipe while the parent waits.
 */
#include "ZORHostProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

std::string ReadWhole(const std::string& iPath) {
  std::ifstream input(iPath, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

// An entry without '=' is its own name: find gives npos and substr then takes the whole text.
std::string NameOf(const std::string& iEntry) { return iEntry.substr(0, iEntry.find('=')); }

}  // namespace

ZORHostProcessResult ZORRunCompassHost(const std::vector<std::string>& iArguments, const std::string& iDirectory,
                                       const std::vector<std::string>& iEnvironment) {
  // Inherited entries with a name in this set are left out, so a test's value does not compete
  // with an older one: "A=1" inherited and "A=2" given leaves only "A=2". PLMCOMPASS_DEBUG is in
  // the set from the start and reaches the child only through iEnvironment.
  std::set<std::string> replaced{"PLMCOMPASS_DEBUG"};
  for (const std::string& entry : iEnvironment) replaced.insert(NameOf(entry));
  std::vector<std::string> environment;
  for (char** pEntry = environ; *pEntry; ++pEntry)
    if (!replaced.count(NameOf(*pEntry))) environment.push_back(*pEntry);
  for (const std::string& entry : iEnvironment) environment.push_back(entry);

  std::vector<std::string> arguments{ZOR_COMPASS_HOST_PATH};
  arguments.insert(arguments.end(), iArguments.begin(), iArguments.end());
  // These pointers refer to the strings' own storage, so arguments and environment must not change
  // before execve. Both arrays end with the null pointer it requires.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // The program's output goes to files outside the test directory, so that
  // the tests can list what the program left in it.
  std::string outputs = std::filesystem::temp_directory_path().string() + "/zor-host-run-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> outputsName(outputs.begin(), outputs.end());
  outputsName.push_back('\0');
  if (!mkdtemp(outputsName.data())) throw std::runtime_error("cannot make a directory for the program's output");
  std::string outputsDirectory(outputsName.data());
  std::string outPath = outputsDirectory + "/out";
  std::string errPath = outputsDirectory + "/err";

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Opened before chdir, so the paths mean the same here as in the parent.
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // test process. 126 means that the set-up failed, 127 below that execve did; the caller sees
    // both as ordinary exit statuses.
    if (out < 0 || err < 0 || chdir(iDirectory.c_str()) != 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    // This runs after chdir, so a relative program path would be looked up from iDirectory.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }

  ZORHostProcessResult result;
  // A child ended by signal 6 gives 128 + 6 = 134.
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.Out = ReadWhole(outPath);
  result.Err = ReadWhole(errPath);
  std::filesystem::remove_all(outputsDirectory);
  return result;
}

ZORHostTestDirectory::ZORHostTestDirectory() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/zor-host-test-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a test directory");
  _Path = name.data();
}

ZORHostTestDirectory::~ZORHostTestDirectory() {
  // The overload with an error code reports a failed removal without throwing, which would end the
  // test process if it left a destructor.
  std::error_code error;
  std::filesystem::remove_all(_Path, error);
}

void ZORHostTestDirectory::Write(const std::string& iName, const std::string& iText) const {
  std::ofstream output(PathOf(iName), std::ios::binary);
  output << iText;
  if (!output) throw std::runtime_error("cannot write " + PathOf(iName));
}

std::string ZORHostTestDirectory::Read(const std::string& iName) const { return ReadWhole(PathOf(iName)); }

bool ZORHostTestDirectory::Exists(const std::string& iName) const { return std::filesystem::exists(PathOf(iName)); }

std::set<std::string> ZORHostTestDirectory::List() const {
  std::set<std::string> names;
  // Subdirectories are listed by name but not entered.
  for (const auto& entry : std::filesystem::directory_iterator(_Path)) names.insert(entry.path().filename().string());
  return names;
}

std::string ZORReadHostTestFile(const std::string& iRelativePath) {
  std::string path = std::string(ZOR_HOST_TEST_DIR) + "/" + iRelativePath;
  // ReadWhole gives an empty text for a file it cannot open, so a missing file has to be detected
  // first.
  if (!std::filesystem::exists(path)) throw std::runtime_error("missing test file " + path);
  return ReadWhole(path);
}

void ZORWriteHostTestFile(const std::string& iRelativePath, const std::string& iText) {
  std::ofstream output(std::string(ZOR_HOST_TEST_DIR) + "/" + iRelativePath, std::ios::binary);
  output << iText;
}
