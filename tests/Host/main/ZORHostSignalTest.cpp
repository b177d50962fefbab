// Signals through the built program, started with every signal at its
// default disposition: SIGINT, SIGTERM and SIGHUP while the outputs are
// written remove every new file beside the targets, leave the files to be
// replaced as they were, erase the progress line and end the program with
// the signal's own status; a file-size limit (ulimit -f) is a write that
// fails, said in one line, with nothing put in place, not a death by
// SIGXFSZ.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "support/ZORHostProcess.h"

namespace {

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The text after the last erase of the line on a terminal.
std::string AfterLastErase(const std::string& iTerminal) {
  const std::string erase = "\r\x1b[K";
  std::size_t at = iTerminal.rfind(erase);
  return at == std::string::npos ? iTerminal : iTerminal.substr(at + erase.size());
}

TEST(ZORHostSignalTest, SignalWhileWritingRemovesTheNewFilesAndKeepsTheOldOnes) {
  for (int signal : kSignals) {
    SCOPED_TRACE(strsignal(signal));
    ZORHostTestDirectory directory;
    directory.Write("picture.svg", "old picture");
    std::string fifo = directory.PathOf("fifo");
    if (mkfifo(fifo.c_str(), 0600) != 0) GTEST_SKIP() << "cannot make a FIFO here: " << std::strerror(errno);
    // The report goes into a FIFO of one page that nobody reads: the program
    // has written the new picture beside the old one, and waits.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_LE(0, reader);
    fcntl(reader, F_SETPIPE_SZ, 4096);

    bool temporarySeen = false;
    ZORHostProcessOptions options;
    options.ErrorIsTerminal = true;
    options.WhenTerminalShows = "writing picture.svg";
    options.WhileRunning = [&](pid_t iProcess) {
      pollfd ready{reader, POLLIN, 0};
      ASSERT_EQ(1, poll(&ready, 1, 60000)) << "the report never came";
      for (const std::string& name : directory.List()) temporarySeen = temporarySeen || name.rfind("picture.svg.tmp-", 0) == 0;
      kill(iProcess, signal);
    };
    ZORHostProcessResult run = ZORRunCompassHost({"--svg", "picture.svg", "-o", "fifo"}, directory.GetPath(), options);
    close(reader);
    EXPECT_EQ(128 + signal, run.ExitStatus) << run.Err;
    EXPECT_TRUE(temporarySeen);
    EXPECT_EQ((std::set<std::string>{"fifo", "picture.svg"}), directory.List());
    EXPECT_EQ("old picture", directory.Read("picture.svg"));
    EXPECT_EQ("", AfterLastErase(run.Err)) << run.Err;
  }
}

TEST(ZORHostSignalTest, SignalWhileTheProgressLineShowsErasesIt) {
  for (int signal : kSignals) {
    SCOPED_TRACE(strsignal(signal));
    ZORHostTestDirectory directory;
    // A scene on standard input that never comes: the program waits with
    // its progress line on the terminal.
    int input[2];
    ASSERT_EQ(0, pipe(input));
    ZORHostProcessOptions options;
    options.ErrorIsTerminal = true;
    options.Descriptors = {{0, input[0]}};
    options.WhenTerminalShows = "reading the scene from standard input";
    options.WhileRunning = [signal](pid_t iProcess) { kill(iProcess, signal); };
    ZORHostProcessResult run = ZORRunCompassHost({"-o", "report.txt", "-"}, directory.GetPath(), options);
    close(input[0]);
    close(input[1]);
    EXPECT_EQ(128 + signal, run.ExitStatus) << run.Err;
    EXPECT_NE(std::string::npos, run.Err.find("compass-host: reading the scene from standard input")) << run.Err;
    EXPECT_EQ("", AfterLastErase(run.Err)) << run.Err;
    EXPECT_TRUE(directory.List().empty());
  }
}

TEST(ZORHostSignalTest, FileSizeLimitIsAWriteErrorAndNothingIsPutInPlace) {
  struct Case {
    std::vector<std::string> Arguments;
    const char* Error;
  };
  const Case cases[] = {
      {{"--svg", "picture.svg", "-o", "report.txt"}, "cannot write picture.svg: write failed: File too large"},
      {{"-o", "report.txt"}, "cannot write report.txt: write failed: File too large"},
      // Standard output is a file here: what went into it stays.
      {{}, "cannot write standard output: write failed: File too large"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(::testing::PrintToString(testCase.Arguments));
    ZORHostTestDirectory directory;
    directory.Write("report.txt", "old report");
    directory.Write("picture.svg", "old picture");
    ZORHostProcessOptions options;
    options.FileSizeLimit = 4096;
    ZORHostProcessResult run = ZORRunCompassHost(testCase.Arguments, directory.GetPath(), options);
    EXPECT_EQ(1, run.ExitStatus);
    EXPECT_EQ(std::string("compass-host: error: ") + testCase.Error + "\n", run.Err);
    EXPECT_EQ((std::set<std::string>{"picture.svg", "report.txt"}), directory.List());
    EXPECT_EQ("old report", directory.Read("report.txt"));
    EXPECT_EQ("old picture", directory.Read("picture.svg"));
  }
}

}  // namespace
