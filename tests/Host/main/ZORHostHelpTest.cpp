// The help in its three forms, each as its reader meets it: the text that
// --help prints, the manual page as man renders it and the bash completion
// as bash runs it, the last two from the files that the build installs. The
// usage that the docs show is the oracle of the usage lines; the help text is
// the oracle of the manual page and of the completion's option names.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "support/ZORHostProcess.h"

namespace {

const std::size_t kHelpColumns = 100;

std::vector<std::string> Lines(const std::string& iText) {
  std::vector<std::string> lines;
  std::istringstream stream(iText);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string HelpText() {
  ZORHostTestDirectory directory;
  ZORHostProcessResult run = ZORRunCompassHost({"--help"}, directory.GetPath());
  EXPECT_EQ(0, run.ExitStatus) << run.Err;
  return run.Out;
}

// The usage forms of the help text: the lines before the first blank line,
// "Usage: " taken off, each wrapped form joined into one line.
std::vector<std::string> UsageForms(const std::string& iHelp) {
  std::vector<std::string> forms;
  for (const std::string& line : Lines(iHelp)) {
    if (line.empty()) break;
    std::string text = std::regex_replace(line, std::regex("^(Usage:)? +"), "");
    if (text.rfind("compass-host ", 0) == 0)
      forms.push_back(text);
    else if (!forms.empty())
      forms.back() += " " + text;
  }
  return forms;
}

// The lines of the first code block after "## The command line" in
// docs/host-output.md.
std::vector<std::string> DocumentedUsage() {
  std::vector<std::string> usage;
  bool inSection = false;
  bool inBlock = false;
  for (const std::string& line : Lines(ZORReadFile(std::string(ZOR_PROJECT_DIR) + "/docs/host-output.md"))) {
    if (line == "## The command line") inSection = true;
    if (!inSection) continue;
    if (line.rfind("```", 0) == 0) {
      if (inBlock) break;
      inBlock = true;
    } else if (inBlock) {
      usage.push_back(line);
    }
  }
  return usage;
}

// The option names of the help's entries ("  -o, --output FILE   ..." gives
// -o and --output).
std::vector<std::string> HelpOptionNames(const std::string& iHelp) {
  std::vector<std::string> names;
  const std::regex entry("^  ((?:-[-a-z]+(?:, )?)+)");
  const std::regex name("-[-a-z]+");
  for (const std::string& line : Lines(iHelp)) {
    std::smatch match;
    if (!std::regex_search(line, match, entry)) continue;
    std::string term = match[1];
    for (auto it = std::sregex_iterator(term.begin(), term.end(), name); it != std::sregex_iterator(); ++it)
      names.push_back(it->str());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The words of a text, lower case, a trailing ":" taken off; the "Usage:"
// of the help text goes.
std::vector<std::string> Words(const std::string& iText) {
  std::vector<std::string> words;
  std::istringstream stream(iText);
  for (std::string word; stream >> word;) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word.size() > 1 && word.back() == ':') word.pop_back();
    if (word != "usage:" && word != "usage" && word != ":") words.push_back(word);
  }
  return words;
}

TEST(ZORHostHelpTest, HelpBeginsWithEveryUsageFormAsTheDocsShowThem) {
  const std::string help = HelpText();
  EXPECT_EQ(0u, help.rfind("Usage: compass-host ", 0)) << help;
  EXPECT_EQ(DocumentedUsage(), UsageForms(help));
}

TEST(ZORHostHelpTest, HelpShowsEachOptionOnceInItsGroupWithoutNoise) {
  const std::string help = HelpText();
  for (const std::string& line : Lines(help)) EXPECT_LE(line.size(), kHelpColumns) << line;
  EXPECT_EQ(std::string::npos, help.find("Excludes")) << help;
  // The groups in their order, then what follows the options.
  std::vector<std::string> titles;
  for (const std::string& line : Lines(help))
    if (!line.empty() && line[0] != ' ' && line.back() == ':') titles.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"Scene:", "Run:", "Outputs:", "Help:", "Output files:", "Environment:",
                                      "Exit status:", "See also:"}),
            titles);
  const std::vector<std::string> names = HelpOptionNames(help);
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "an option shows twice";
  // Every option of the usage lines has its entry.
  const std::regex usageName("(^|[ \\[])(-[-a-z]+)");
  for (const std::string& form : UsageForms(help))
    for (auto it = std::sregex_iterator(form.begin(), form.end(), usageName);
         it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(std::binary_search(names.begin(), names.end(), (*it)[2].str())) << (*it)[2];
  // The pointer to the docs is true for an installed host.
  const std::string flowing = std::regex_replace(help, std::regex("\\s+"), " ");
  EXPECT_NE(std::string::npos, flowing.find("in share/doc/compass-host/ under its prefix")) << help;
}

TEST(ZORHostHelpTest, ManualPageSaysWhatTheHelpSaysInTheSameOrder) {
  ZORHostTestDirectory directory;
  ZORHostProcessOptions options;
  // Lines long enough that man neither wraps nor hyphenates.
  options.Environment = {"MANWIDTH=1000", "LANG=C.UTF-8", "MAN_KEEP_FORMATTING="};
  ZORHostProcessResult run =
      ZORRunProgram({"/usr/bin/man", "--warnings", "-l", ZOR_HOST_MANUAL_PAGE}, directory.GetPath(), options);
  ASSERT_EQ(0, run.ExitStatus) << run.Err;
  EXPECT_EQ("", run.Err) << "man or groff warned";
  // Bold and italics as overstrikes, should man keep them, and the minus
  // sign as a hyphen-minus.
  std::string page = std::regex_replace(run.Out, std::regex(".\b"), "");
  page = std::regex_replace(page, std::regex("\xE2\x88\x92|\xE2\x80\x90"), "-");

  const std::vector<std::string> pageWords = Words(page);
  const std::vector<std::string> helpWords = Words(HelpText());
  std::size_t found = 0;
  for (const std::string& word : pageWords)
    if (found < helpWords.size() && word == helpWords[found]) ++found;
  ASSERT_EQ(helpWords.size(), found) << "the manual page lacks \"" << helpWords[std::min(found, helpWords.size() - 1)]
                                     << "\" (word " << found << " of the help), or has it out of order:\n"
                                     << page;
  for (const char* pHeading : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"})
    EXPECT_TRUE(std::regex_search(page, std::regex(std::string("(^|\n)") + pHeading + "\n"))) << pHeading;
  EXPECT_NE(std::string::npos, page.find("compass-host - run the PLM compass operations on a product scene"));
}

struct ZORCompletionCase {
  // The line as typed, and the words bash gives the completion for it ("="
  // is a word of its own).
  const char* Line;
  std::vector<std::string> Words;
  std::vector<std::string> Expected;
};

TEST(ZORHostHelpTest, BashCompletesOptionsAndTheFilesTheyTake) {
  ZORHostTestDirectory directory;
  directory.Write("scene.json", "{}");
  directory.Write("notes.txt", "");
  ASSERT_EQ(0, ZORRunProgram({"/bin/mkdir", "folder"}, directory.GetPath(), {}).ExitStatus);
  const std::vector<std::string> anyFile{"folder", "notes.txt", "scene.json"};
  const std::vector<std::string> scenes{"folder", "scene.json"};

  const ZORCompletionCase cases[] = {
      {"compass-host -", {"compass-host", "-"}, HelpOptionNames(HelpText())},
      {"compass-host --s", {"compass-host", "--s"}, {"--steps", "--svg"}},
      {"compass-host --svg ", {"compass-host", "--svg", ""}, anyFile},
      {"compass-host -o no", {"compass-host", "-o", "no"}, {"notes.txt"}},
      {"compass-host --svg=", {"compass-host", "--svg", "=", ""}, anyFile},
      {"compass-host --write-scene ", {"compass-host", "--write-scene", ""}, anyFile},
      {"compass-host --steps ", {"compass-host", "--steps", ""}, {}},
      {"compass-host --json ", {"compass-host", "--json", ""}, scenes},
      {"compass-host ", {"compass-host", ""}, scenes},
      // After "--" every word is a scene file.
      {"compass-host -- ", {"compass-host", "--", ""}, scenes},
  };
  for (const ZORCompletionCase& testCase : cases) {
    SCOPED_TRACE(testCase.Line);
    std::string words;
    for (const std::string& word : testCase.Words) words += " '" + word + "'";
    const std::string script = "source /usr/share/bash-completion/bash_completion\n"
                               "source '" ZOR_HOST_BASH_COMPLETION "'\n"
                               "COMP_WORDS=(" + words + ")\n"
                               "COMP_CWORD=" + std::to_string(testCase.Words.size() - 1) + "\n"
                               "COMP_LINE='" + testCase.Line + "'\n"
                               "COMP_POINT=${#COMP_LINE}\n"
                               "COMPREPLY=()\n"
                               "complete -p compass-host >/dev/null || exit 3\n"
                               "_compass_host compass-host \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                               "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
    ZORHostProcessResult run = ZORRunProgram({"/bin/bash", "--norc", "-c", script}, directory.GetPath(), {});
    EXPECT_EQ(0, run.ExitStatus) << run.Err;
    std::vector<std::string> offered;
    for (const std::string& line : Lines(run.Out))
      if (!line.empty()) offered.push_back(line);
    EXPECT_EQ(testCase.Expected, offered);
  }
}

}  // namespace
