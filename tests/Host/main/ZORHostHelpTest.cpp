// The help in its three forms, each as its reader meets it: the text that
// --help prints, the manual page as man renders it and the bash completion
// as bash runs it, the last two from the files that the build installs. The
// usage that the docs show is the oracle of the usage lines; the help text is
// the oracle of the manual page and of the completion's option names.
#include <gtest/gtest.h>

#include <algorithm>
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

// The text with each run of blanks and line ends as one space.
std::string Flowing(const std::string& iText) {
  std::string out;
  std::istringstream stream(iText);
  for (std::string word; stream >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

// iText with every occurrence of iFrom replaced by iTo.
std::string Replaced(std::string iText, const std::string& iFrom, const std::string& iTo) {
  for (std::size_t at = 0; (at = iText.find(iFrom, at)) != std::string::npos; at += iTo.size())
    iText.replace(at, iFrom.size(), iTo);
  return iText;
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
    std::string text = Flowing(line.rfind("Usage:", 0) == 0 ? line.substr(6) : line);
    if (text.rfind("compass-host ", 0) == 0)
      forms.push_back(text);
    else if (!forms.empty())
      forms.back() += " " + text;
  }
  return forms;
}

// The usage forms of the first code block after "## The command line" in
// docs/host-output.md, each wrapped form joined into one line.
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
      // A line that does not start with the program goes on the form above.
      if (line.rfind("compass-host", 0) == 0 || usage.empty())
        usage.push_back(Flowing(line));
      else
        usage.back() += " " + Flowing(line);
    }
  }
  return usage;
}

// The option names of the help's entries ("  -o, --output FILE   ..." gives
// -o and --output): the words of the entry's term that start with "-".
std::vector<std::string> HelpOptionNames(const std::string& iHelp) {
  std::vector<std::string> names;
  for (const std::string& line : Lines(iHelp)) {
    if (line.rfind("  -", 0) != 0) continue;
    std::istringstream term(line.substr(2, line.find("  ", 2) - 2));
    for (std::string word; term >> word;) {
      if (word.back() == ',') word.pop_back();
      if (word.size() > 1 && word[0] == '-') names.push_back(word);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The option names of a usage form: its words that start with "-", brackets
// taken off ("[-o" gives -o; the "-" of "[SCENE.json | -]" is no option).
std::vector<std::string> UsageOptionNames(const std::string& iForm) {
  std::vector<std::string> names;
  std::istringstream words(iForm);
  for (std::string word; words >> word;) {
    word.erase(std::remove(word.begin(), word.end(), '['), word.end());
    word.erase(std::remove(word.begin(), word.end(), ']'), word.end());
    if (word.size() > 1 && word[0] == '-') names.push_back(word);
  }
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
  for (const std::string& form : UsageForms(help))
    for (const std::string& name : UsageOptionNames(form))
      EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name;
  // The pointer to the docs is true for an installed host.
  EXPECT_NE(std::string::npos, Flowing(help).find("in share/doc/compass-host/ under its prefix")) << help;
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
  std::string page;
  for (char character : run.Out)
    if (character == '\b' && !page.empty())
      page.pop_back();
    else
      page += character;
  page = Replaced(Replaced(page, "\xE2\x88\x92", "-"), "\xE2\x80\x90", "-");

  const std::vector<std::string> pageWords = Words(page);
  const std::vector<std::string> helpWords = Words(HelpText());
  std::size_t found = 0;
  for (const std::string& word : pageWords)
    if (found < helpWords.size() && word == helpWords[found]) ++found;
  ASSERT_EQ(helpWords.size(), found) << "the manual page lacks \"" << helpWords[std::min(found, helpWords.size() - 1)]
                                     << "\" (word " << found << " of the help), or has it out of order:\n"
                                     << page;
  for (const char* pHeading : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"})
    EXPECT_NE(std::string::npos, ("\n" + page).find(std::string("\n") + pHeading + "\n")) << pHeading;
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
  // Any file after an option that takes a FILE, and as the product (a
  // scene, a STEP, IGES or glTF file).
  const std::vector<std::string> anyFile{"folder", "notes.txt", "scene.json"};

  const ZORCompletionCase cases[] = {
      {"compass-host -", {"compass-host", "-"}, HelpOptionNames(HelpText())},
      {"compass-host --s", {"compass-host", "--s"}, {"--steps", "--svg"}},
      {"compass-host --svg ", {"compass-host", "--svg", ""}, anyFile},
      {"compass-host -o no", {"compass-host", "-o", "no"}, {"notes.txt"}},
      {"compass-host --svg=", {"compass-host", "--svg", "=", ""}, anyFile},
      {"compass-host --write-scene ", {"compass-host", "--write-scene", ""}, anyFile},
      {"compass-host --steps ", {"compass-host", "--steps", ""}, {}},
      {"compass-host --json ", {"compass-host", "--json", ""}, anyFile},
      {"compass-host ", {"compass-host", ""}, anyFile},
      // After "--" every word is a product, also one that starts with "-".
      {"compass-host -- ", {"compass-host", "--", ""}, anyFile},
      {"compass-host -- -", {"compass-host", "--", "-"}, {}},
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
