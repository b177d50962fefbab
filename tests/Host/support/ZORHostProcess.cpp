// Runs the built compass-host for the tests (see ZORHostProcess.h).
#include "support/ZORHostProcess.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs a program in a child process with files or a pseudo-terminal as its standard streams, and
// gives tests a temporary directory and file readers. The argument and environment arrays, the
// output directory and the terminal are made ready before the fork. The child then sets up its
// descriptors, limits and user and calls execve, while the parent empties the terminal, waits, and
// only then reads the output files. Setup errors before the fork are thrown; a program that cannot
// be started shows up as exit status 127. Both ZORRunCompassHost overloads end in ZORRunProgram.
extern char** environ;

namespace {

// Cuts at the first equals sign, so "A=b=c" gives "A"; an entry without one is its own name.
std::string NameOf(const std::string& iEntry) { return iEntry.substr(0, iEntry.find('=')); }

}  // namespace

ZORHostProcessResult ZORRunProgram(const std::vector<std::string>& iProgram, const std::string& iDirectory,
                                   const ZORHostProcessOptions& iOptions) {
  // Inherited entries with these names are dropped before the test's are appended, so a name the
  // test sets does not also occur with its old value. The debug flag is dropped even when the test
  // does not set it.
  std::set<std::string> replaced{"PLMCOMPASS_DEBUG"};
  for (const std::string& entry : iOptions.Environment) replaced.insert(NameOf(entry));
  std::vector<std::string> environment;
  for (char** pEntry = environ; *pEntry; ++pEntry)
    if (!replaced.count(NameOf(*pEntry))) environment.push_back(*pEntry);
  for (const std::string& entry : iOptions.Environment) environment.push_back(entry);

  // execve wants writable char pointers, hence the copies. argv and envp point into these strings,
  // so neither vector may change between here and execve.
  std::vector<std::string> arguments = iProgram;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // The program's output goes to files outside the test directory, so that
  // the tests can list what the program left in it.
  std::string outputs = std::filesystem::temp_directory_path().string() + "/zor-host-run-XXXXXX";
  // mkdtemp writes the chosen name over the X characters, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> outputsName(outputs.begin(), outputs.end());
  outputsName.push_back('\0');
  if (!mkdtemp(outputsName.data())) throw std::runtime_error("cannot make a directory for the program's output");
  std::string outputsDirectory(outputsName.data());
  std::string outPath = outputsDirectory + "/out";
  std::string errPath = outputsDirectory + "/err";
  std::string inPath = iOptions.HasInput ? outputsDirectory + "/in" : std::string("/dev/null");
  // Input comes from a file rather than a pipe, so the parent need not feed it while the program
  // runs. The stream closes at the end of this block, which puts the text on disk before the fork.
  if (iOptions.HasInput) {
    std::ofstream input(inPath, std::ios::binary);
    input << iOptions.Input;
  }

  // Both sides of the terminal are opened here, before the program starts:
  // a read of the master side ends only once a terminal side has been open
  // and every copy of it is closed, so the program must not be the one to
  // open it (it may end before it does).
  int terminal = -1;
  int terminalSide = -1;
  if (iOptions.ErrorIsTerminal) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
      throw std::runtime_error("cannot open a pseudo-terminal");
    terminalSide = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    if (terminalSide < 0) {
      close(terminal);
      throw std::runtime_error("cannot open the terminal side of a pseudo-terminal");
    }
    // The size is set before the fork, so the program finds the right width at its first query.
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(iOptions.TerminalColumns);
    ioctl(terminalSide, TIOCSWINSZ, &size);
  }

  pid_t child = fork();
  if (child < 0) {
    if (terminal >= 0) {
      close(terminalSide);
      close(terminal);
    }
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    if (terminal >= 0) close(terminal);
    // The dispositions and the mask of the test are not the program's.
    for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
    // The set of blocked signals survives execve, so it has to be emptied here.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The files are opened before the user changes: mkdtemp's directory is open to its owner
    // alone, and another user could not reach them.
    int in = open(inPath.c_str(), O_RDONLY);
    // dup gives standard output a descriptor of its own, so out and err can each be closed below.
    // OutputIsTerminal has no effect without ErrorIsTerminal, as there is no terminal side then.
    int out = iOptions.OutputIsTerminal && terminalSide >= 0 ? dup(terminalSide)
                                                             : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = iOptions.ErrorIsTerminal ? terminalSide : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit, not exit: the child is a copy of the test process and must not run its exit handlers
    // or flush its buffered output a second time.
    if (in < 0 || out < 0 || err < 0 || chdir(iDirectory.c_str()) != 0) _exit(126);
    // The test's descriptors go to numbers above the three standard ones
    // first, so that moving one cannot overwrite another.
    std::vector<std::pair<int, int>> descriptors;
    // With the pairs (3, 4) and (4, 3), a direct dup2 of 4 onto 3 would destroy the source of the
    // second pair. F_DUPFD takes the lowest free number from 100 up.
    for (const auto& [number, descriptor] : iOptions.Descriptors)
      descriptors.emplace_back(number, fcntl(descriptor, F_DUPFD, 100));
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(in);
    close(out);
    close(err);
    for (const auto& [number, descriptor] : descriptors) dup2(descriptor, number);
    if (iOptions.AddressSpaceLimit > 0) {
      // The soft and hard limits are equal, so a program without privileges cannot raise its own
      // limit.
      rlimit limit{static_cast<rlim_t>(iOptions.AddressSpaceLimit), static_cast<rlim_t>(iOptions.AddressSpaceLimit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (iOptions.FileSizeLimit > 0) {
      rlimit limit{static_cast<rlim_t>(iOptions.FileSizeLimit), static_cast<rlim_t>(iOptions.FileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The group comes before the user, because after setuid to an ordinary user the process may no
    // longer change groups. setgroups drops the supplementary groups inherited from the test.
    if (iOptions.Group >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(iOptions.Group)) != 0))
      _exit(126);
    if (iOptions.User >= 0 && setuid(static_cast<uid_t>(iOptions.User)) != 0) _exit(126);
    // There is no PATH search, and a relative program path counts from iDirectory, since chdir has
    // already happened. execve returns only on failure.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  // Only the program's copy of the terminal side stays open, so that the
  // read below ends when the program ends.
  if (terminalSide >= 0) close(terminalSide);
  ZORHostProcessResult result;
  // The callback is put off only if there is a terminal and a text to wait for. If the program
  // ends without showing that text, the callback is not called.
  bool waiting = iOptions.WhileRunning && terminal >= 0 && !iOptions.WhenTerminalShows.empty();
  // This runs right after the fork, so the child may not have reached execve yet.
  if (iOptions.WhileRunning && !waiting) iOptions.WhileRunning(child);
  if (terminal >= 0) {
    // The terminal is read while the program runs, so that it never blocks
    // on a full terminal; it ends when the program's side is closed.
    char buffer[4096];
    for (;;) {
      ssize_t got = read(terminal, buffer, sizeof buffer);
      if (got > 0) {
        result.Err.append(buffer, static_cast<std::size_t>(got));
        // Searches everything received so far, not just the last buffer, so a text split over two
        // reads is still found. waiting is cleared first, so the callback runs once.
        if (waiting && result.Err.find(iOptions.WhenTerminalShows) != std::string::npos) {
          waiting = false;
          iOptions.WhileRunning(child);
        }
        continue;
      }
      // On Linux, reading the master fails with EIO once the last terminal side is closed. That is
      // the normal end of the output, so an error other than EINTR leaves the loop without being
      // reported.
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    close(terminal);
  }
  int status = 0;
  // Repeated because a signal to the test process can interrupt the wait.
  while (waitpid(child, &status, 0) < 0) {
  }

  // A program ended by SIGKILL, signal 9, gives 137, as in a shell.
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.Out = ZORReadFile(outPath);
  // With a terminal, Err was filled by the loop above and no error file exists; reading it would
  // replace the text with an empty string.
  if (terminal < 0) result.Err = ZORReadFile(errPath);
  std::filesystem::remove_all(outputsDirectory);
  return result;
}

ZORHostProcessResult ZORRunCompassHost(const std::vector<std::string>& iArguments, const std::string& iDirectory,
                                       const ZORHostProcessOptions& iOptions) {
  std::vector<std::string> program{ZOR_COMPASS_HOST_PATH};
  program.insert(program.end(), iArguments.begin(), iArguments.end());
  return ZORRunProgram(program, iDirectory, iOptions);
}

ZORHostProcessResult ZORRunCompassHost(const std::vector<std::string>& iArguments, const std::string& iDirectory,
                                       const std::vector<std::string>& iEnvironment) {
  ZORHostProcessOptions options;
  options.Environment = iEnvironment;
  return ZORRunCompassHost(iArguments, iDirectory, options);
}

ZORHostTestDirectory::ZORHostTestDirectory() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/zor-host-test-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a test directory");
  _Path = name.data();
}

ZORHostTestDirectory::~ZORHostTestDirectory() {
  // The overload with an error code is used so that a failed removal does not throw out of the
  // destructor.
  std::error_code error;
  std::filesystem::remove_all(_Path, error);
}

void ZORHostTestDirectory::Write(const std::string& iName, const std::string& iText) const {
  std::ofstream output(PathOf(iName), std::ios::binary);
  output << iText;
  // A failed open leaves the stream in a failed state too, so this one test also covers a file
  // that could not be created.
  if (!output) throw std::runtime_error("cannot write " + PathOf(iName));
}

std::string ZORHostTestDirectory::Read(const std::string& iName) const { return ZORReadFile(PathOf(iName)); }

bool ZORHostTestDirectory::Exists(const std::string& iName) const { return std::filesystem::exists(PathOf(iName)); }

std::set<std::string> ZORHostTestDirectory::List() const {
  std::set<std::string> names;
  // Does not descend: a subdirectory adds its own name but not its content.
  for (const auto& entry : std::filesystem::directory_iterator(_Path)) names.insert(entry.path().filename().string());
  return names;
}

std::string ZORReadFile(const std::string& iPath) {
  std::ifstream input(iPath, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

std::string ZORReadProjectFile(const std::string& iRelativePath) {
  std::string path = std::string(ZOR_PROJECT_DIR) + "/" + iRelativePath;
  // ZORReadFile gives an empty string both for an empty file and for one it cannot open, so a
  // missing file has to be caught here first.
  if (!std::filesystem::exists(path)) throw std::runtime_error("missing project file " + path);
  return ZORReadFile(path);
}

std::string ZORSceneOfTheFormatDescription() {
  const std::string opening = "```json\n";
  std::string description = ZORReadProjectFile("docs/scene-format.md");
  std::size_t start = description.find(opening);
  if (start == std::string::npos) throw std::runtime_error("docs/scene-format.md has no JSON block");
  // Moved only after the test for npos, to the first character behind the fence: a fence found at
  // 100 is 8 characters long, so the scene starts at 108. The search for the closing fence starts
  // there as well and cannot match the opening one.
  start += opening.size();
  std::size_t end = description.find("```", start);
  if (end == std::string::npos) throw std::runtime_error("the JSON block of docs/scene-format.md does not end");
  return description.substr(start, end - start);
}

std::string ZORReadHostTestFile(const std::string& iRelativePath) {
  std::string path = std::string(ZOR_HOST_TEST_DIR) + "/" + iRelativePath;
  if (!std::filesystem::exists(path)) throw std::runtime_error("missing test file " + path);
  return ZORReadFile(path);
}

void ZORWriteHostTestFile(const std::string& iRelativePath, const std::string& iText) {
  std::ofstream output(std::string(ZOR_HOST_TEST_DIR) + "/" + iRelativePath, std::ios::binary);
  output << iText;
}
