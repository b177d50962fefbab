// The docs' commands run as written: every command of a fenced sh block of
// README.md and docs/*.md that calls compass-host runs against the built
// program (put first on PATH, as the README says), in the blocks' order, in
// a directory that holds a copy of examples/ (and node_modules/), and
// succeeds. Commands that
// build the project or run the test suite (scripts/...) are not run here;
// neither are those that call an installed program by its full path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "support/ZORHostProcess.h"

namespace {

struct ZORDocCommand {
  std::string File;
  int Line = 0;
  std::string Text;
};

// The first word of a command, past any NAME=value assignments.
std::string CommandWord(const std::string& iCommand) {
  std::istringstream words(iCommand);
  std::string word;
  while (words >> word)
    if (word.find('=') == std::string::npos || word[0] == '-') return word;
  return "";
}

// The commands of the fenced sh blocks of a Markdown file that call the
// host, lines continued with a backslash joined.
std::vector<ZORDocCommand> HostCommands(const std::filesystem::path& iFile) {
  std::vector<ZORDocCommand> commands;
  std::istringstream lines(ZORReadFile(iFile));
  std::string line;
  bool inShell = false;
  int number = 0;
  ZORDocCommand pending;
  while (std::getline(lines, line)) {
    ++number;
    if (line.rfind("```", 0) == 0) {
      std::string language = line.substr(3);
      inShell = !inShell && (language == "sh" || language == "bash" || language == "shell");
      continue;
    }
    if (!inShell) continue;
    if (pending.Text.empty()) pending = {iFile.filename().string(), number, ""};
    bool continued = !line.empty() && line.back() == '\\';
    pending.Text += continued ? line.substr(0, line.size() - 1) : line;
    if (continued) continue;
    if (CommandWord(pending.Text) == "compass-host") commands.push_back(pending);
    pending = {};
  }
  return commands;
}

struct ZORShellResult {
  int ExitStatus = -1;
  std::string Output;
};

// Runs iCommand with bash (pipefail: a pipeline fails with its first
// command) in iDirectory, the built host first on PATH.
ZORShellResult RunShell(const std::string& iCommand, const std::string& iDirectory) {
  std::string path = std::filesystem::path(ZOR_COMPASS_HOST_PATH).parent_path().string();
  if (const char* pPath = std::getenv("PATH")) path += std::string(":") + pPath;
  ZORHostProcessOptions options;
  options.Environment = {"PATH=" + path};
  ZORHostProcessResult run = ZORRunProgram({"/bin/bash", "-o", "pipefail", "-c", iCommand}, iDirectory, options);
  return {run.ExitStatus, run.Out + run.Err};
}

TEST(ZORHostDocsTest, EveryHostCommandOfTheDocsRunsAsWritten) {
  const std::filesystem::path project(ZOR_PROJECT_DIR);
  std::vector<std::filesystem::path> files{project / "README.md"};
  for (const auto& entry : std::filesystem::directory_iterator(project / "docs"))
    if (entry.path().extension() == ".md") files.push_back(entry.path());
  std::sort(files.begin() + 1, files.end());

  std::set<std::string> filesWithCommands;
  for (const std::filesystem::path& file : files) {
    ZORHostTestDirectory directory;
    std::filesystem::copy(project / "examples", directory.PathOf("examples"), std::filesystem::copy_options::recursive);
    // The CAx-IF assemblies that the README runs on come with the npm
    // packages of the tests.
    if (std::filesystem::exists(project / "node_modules"))
      std::filesystem::create_directory_symlink(project / "node_modules", directory.PathOf("node_modules"));
    for (const ZORDocCommand& command : HostCommands(file)) {
      SCOPED_TRACE(command.File + ":" + std::to_string(command.Line) + ": " + command.Text);
      filesWithCommands.insert(command.File);
      ZORShellResult run = RunShell(command.Text, directory.GetPath());
      EXPECT_EQ(0, run.ExitStatus) << run.Output;
    }
  }
  // The extraction itself works: the two files known to show the host's
  // commands gave some.
  EXPECT_TRUE(filesWithCommands.count("README.md"));
  EXPECT_TRUE(filesWithCommands.count("host-output.md"));
}

TEST(ZORHostDocsTest, CommandsAreTakenFromShellBlocksOnly) {
  ZORHostTestDirectory directory;
  directory.Write("doc.md",
                  "Text compass-host --nothing\n"
                  "```\ncompass-host --usage-block\n```\n"
                  "```json\n{\"compass-host\": 1}\n```\n"
                  "```sh\n"
                  "export PATH=\"$PWD:$PATH\"\n"
                  "compass-host --svg a.svg \\\n  examples/x.json   # joined\n"
                  "PLMCOMPASS_DEBUG=1 compass-host --json\n"
                  "scripts/compass-host.sh --help\n"
                  "```\n");
  std::vector<std::string> found;
  for (const ZORDocCommand& command : HostCommands(directory.PathOf("doc.md")))
    found.push_back(std::to_string(command.Line) + ": " + command.Text);
  EXPECT_EQ((std::vector<std::string>{"10: compass-host --svg a.svg   examples/x.json   # joined",
                                      "12: PLMCOMPASS_DEBUG=1 compass-host --json"}),
            found);
}

}  // namespace
