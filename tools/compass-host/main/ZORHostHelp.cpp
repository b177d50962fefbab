// The help of compass-host in its three forms (see ZORHostHelp.h). The
// description is read from the parser once; each form only lays it out, so
// that what one form says the others say too.
#include "main/ZORHostHelp.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// Only ZORHostHelpText wraps to this width; the manual page leaves line breaking to roff.
const std::size_t kTextWidth = 100;
// The widest column of option names before the texts move to a line of their
// own.
const std::size_t kMostTermColumns = 30;
// A positional's value name, or an option's, lists its alternatives so.
const char kAlternatives[] = " | ";

// Compares pointers, not names, so the two flags are recognised whatever they are called.
bool IsHelpOrVersion(const CLI::App& iApp, const CLI::Option* ipOption) {
  return ipOption == iApp.get_help_ptr() || ipOption == iApp.get_version_ptr();
}

// Answers at least one part: a text without the separator comes back whole, and an empty text
// gives one empty part. iSeparator must not be empty, or the search would find the same place
// forever.
std::vector<std::string> Split(const std::string& iText, const std::string& iSeparator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = iText.find(iSeparator, start)) != std::string::npos; start = end + iSeparator.size())
    parts.push_back(iText.substr(start, end - start));
  parts.push_back(iText.substr(start));
  return parts;
}

// The paragraphs of a text: parts between blank lines, their lines joined.
std::vector<std::string> Paragraphs(const std::string& iText) {
  std::vector<std::string> paragraphs;
  for (std::string paragraph : Split(iText, "\n\n")) {
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    // Four line breaks in a row leave an empty part between two separators, and an empty
    // description is one empty part; neither becomes a paragraph.
    if (!paragraph.empty()) paragraphs.push_back(paragraph);
  }
  return paragraphs;
}

// CLI11 keeps names without their dashes, so they are put back here. Short names come first, which
// callers rely on: front() is the short name where there is one, back() the long one.
std::vector<std::string> NamesOf(const CLI::Option* ipOption) {
  std::vector<std::string> names;
  for (const std::string& name : ipOption->get_snames()) names.push_back("-" + name);
  for (const std::string& name : ipOption->get_lnames()) names.push_back("--" + name);
  return names;
}

// A positional keeps an empty Name and is shown by its value name alone. Any other option needs at
// least one name, since front() is taken unchecked.
ZORHostUsageWord UsageWordOf(const CLI::Option* ipOption, bool iOptional) {
  ZORHostUsageWord word;
  if (!ipOption->get_positional()) word.Name = NamesOf(ipOption).front();
  word.Value = ipOption->get_type_name();
  word.Optional = iOptional;
  return word;
}

// CLI11 records an exclusion on both options, so the order of the arguments does not matter. The
// set holds non-const pointers and cannot be searched for a const one, hence the walk; it is held
// in a local so that begin and end belong to the same set.
bool Excludes(const CLI::Option* ipOption, const CLI::Option* ipOther) {
  std::set<CLI::Option*> excluded = ipOption->get_excludes();
  return std::any_of(excluded.begin(), excluded.end(), [ipOther](const CLI::Option* p) { return p == ipOther; });
}

// The usage forms (see ZORHostHelp.h).
std::vector<std::vector<ZORHostUsageWord>> UsageOf(const CLI::App& iApp) {
  std::vector<const CLI::Option*> options;
  std::vector<const CLI::Option*> positionals;
  for (const CLI::Option* pOption : iApp.get_options()) {
    // Hidden options stay out of the usage, and the help and version flags get a form of their own
    // at the end.
    if (pOption->get_group().empty() || IsHelpOrVersion(iApp, pOption)) continue;
    (pOption->get_positional() ? positionals : options).push_back(pOption);
  }
  // Two is the least that tells the two sides of an exclusion apart. If A excludes B, C and D, A
  // counts three and starts a form, while B, C and D count one each (A) and stay among the common
  // options.
  auto startsAForm = [&](const CLI::Option* ipOption) {
    std::size_t excluded = 0;
    for (const CLI::Option* pOther : options) excluded += Excludes(ipOption, pOther);
    for (const CLI::Option* pOther : positionals) excluded += Excludes(ipOption, pOther);
    return excluded >= 2;
  };
  std::vector<const CLI::Option*> forms;
  std::vector<const CLI::Option*> common;
  for (const CLI::Option* pOption : options) (startsAForm(pOption) ? forms : common).push_back(pOption);

  // The options that go with iFirst (all when null), then the positionals.
  auto form = [&](const CLI::Option* ipFirst) {
    std::vector<ZORHostUsageWord> words;
    // The option that starts a form is written without brackets, because giving it is what selects
    // the form. Options that start other forms are in neither loop below, so two of them never
    // share a usage line.
    if (ipFirst) words.push_back(UsageWordOf(ipFirst, false));
    for (const CLI::Option* pOption : common)
      if (!ipFirst || !Excludes(ipFirst, pOption)) words.push_back(UsageWordOf(pOption, !pOption->get_required()));
    for (const CLI::Option* pOption : positionals)
      if (!ipFirst || !Excludes(ipFirst, pOption)) words.push_back(UsageWordOf(pOption, !pOption->get_required()));
    return words;
  };
  std::vector<std::vector<ZORHostUsageWord>> usage{form(nullptr)};
  for (const CLI::Option* pOption : forms) usage.push_back(form(pOption));

  // Both flags share one word, each by its last name: "-h, --help" and "--version" give "--help |
  // --version". RoffNames later splits the word at the same separator. A flag that the parser does
  // not have is a null pointer and is passed over.
  ZORHostUsageWord information;
  for (const CLI::Option* pOption : {iApp.get_help_ptr(), iApp.get_version_ptr()})
    if (pOption && !pOption->get_group().empty())
      information.Name += (information.Name.empty() ? "" : kAlternatives) + NamesOf(pOption).back();
  if (!information.Name.empty()) usage.push_back({information});
  return usage;
}

// "--svg" with the value "FILE" gives "--svg FILE", or "[--svg FILE]" when optional.
// ZORHostManualPage builds the same shape with fonts, so a change here belongs there too.
std::string UsageWordText(const ZORHostUsageWord& iWord) {
  std::string text = iWord.Name;
  if (!iWord.Value.empty()) text += (text.empty() ? "" : " ") + iWord.Value;
  return iWord.Optional ? "[" + text + "]" : text;
}

// "-o", "--output" with the value "FILE" gives "-o, --output FILE". ZORHostHelpText also measures
// this text to place its columns. RoffTerm is the same term with fonts.
std::string TermOf(const ZORHostHelpEntry& iEntry) {
  std::string term;
  for (const std::string& name : iEntry.Names) term += (term.empty() ? "" : ", ") + name;
  if (!iEntry.Value.empty()) term += (term.empty() ? "" : " ") + iEntry.Value;
  return term;
}

// The words in lines of iWidth columns at most (a longer word stands
// alone), each but the first after iIndent spaces; the first starts at
// column iFirstColumn.
std::string Wrap(const std::vector<std::string>& iWords, std::size_t iFirstColumn, std::size_t iIndent,
                 std::size_t iWidth) {
  std::string out;
  // iFirstColumn only counts what the caller has already written on the line; no blanks are put
  // out for it.
  std::size_t column = iFirstColumn;
  bool lineEmpty = true;
  for (const std::string& word : iWords) {
    // The 1 is the blank before the word. At column 95 of 100 a word of 4 bytes still fits (95 + 1
    // + 4 = 100) and one of 5 moves to the next line. On an empty line the test is skipped, so a
    // word longer than the line does not leave a blank line before it.
    if (!lineEmpty && column + 1 + word.size() > iWidth) {
      out += "\n" + std::string(iIndent, ' ');
      column = iIndent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  return out;
}

// Reading by words folds every run of white space, line breaks included, into one blank; an empty
// text stays empty. Usage lines call the other overload, since their words contain blanks.
std::string Wrap(const std::string& iText, std::size_t iFirstColumn, std::size_t iIndent, std::size_t iWidth) {
  std::vector<std::string> words;
  std::istringstream stream(iText);
  for (std::string word; stream >> word;) words.push_back(word);
  return Wrap(words, iFirstColumn, iIndent, iWidth);
}

// The cast to unsigned char is needed because toupper is undefined for the negative values that a
// plain char can have.
std::string Upper(std::string iText) {
  for (char& character : iText) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  return iText;
}

// Text for roff: backslashes and minus signs escaped, and a line that would
// start with a control character kept as text.
std::string Roff(const std::string& iText) {
  std::string out;
  for (char character : iText) {
    if (character == '\\')
      out += "\\e";
    else if (character == '-')
      out += "\\-";
    else
      out += character;
  }
  // roff would take a line that starts with a dot or an apostrophe as a request and not print it.
  // The zero-width \& in front prevents that. Only the start is looked at, so the text must hold
  // no line breaks.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// A value name in italics; among alternatives, those that are literal
// words ("-") in bold.
std::string RoffValue(const std::string& iValue) {
  std::string out;
  for (const std::string& part : Split(iValue, kAlternatives)) {
    if (!out.empty()) out += " | ";
    // "SCENE.json | -" gives an italic SCENE.json, a plain bar and a bold minus sign. The font is
    // decided on the raw part, before Roff puts a backslash in front of the dash.
    out += (part.rfind('-', 0) == 0 ? "\\fB" : "\\fI") + Roff(part) + "\\fR";
  }
  return out;
}

// Splits first so that the bars between alternatives stay in the plain font. An empty name still
// gives a pair of font changes, not an empty text.
std::string RoffNames(const std::string& iNames) {
  std::string out;
  for (const std::string& name : Split(iNames, kAlternatives))
    out += (out.empty() ? "" : " | ") + std::string("\\fB") + Roff(name) + "\\fR";
  return out;
}

std::string RoffTerm(const ZORHostHelpEntry& iEntry) {
  std::string term;
  for (const std::string& name : iEntry.Names) term += (term.empty() ? "" : ", ") + RoffNames(name);
  if (!iEntry.Value.empty()) term += (term.empty() ? "" : " ") + RoffValue(iEntry.Value);
  return term;
}

// iHeading is the macro, .SH or .SS. The heading opens the first paragraph itself, so .PP stands
// only between paragraphs. After .TP the next line is the tag and what follows is its indented
// text, so the term has to stay on one line.
std::string RoffSection(const ZORHostHelpSection& iSection, const std::string& iHeading) {
  std::string out = iHeading + " " + iSection.Title + "\n";
  for (std::size_t i = 0; i < iSection.Paragraphs.size(); ++i)
    out += (i ? ".PP\n" : "") + Roff(iSection.Paragraphs[i]) + "\n";
  for (const ZORHostHelpEntry& entry : iSection.Entries) out += ".TP\n" + RoffTerm(entry) + "\n" + Roff(entry.Text) + "\n";
  return out;
}

// The shell's name of the completion function: _compass_host.
std::string FunctionName(const std::string& iProgram) {
  std::string name = "_" + iProgram;
  for (char& character : name)
    if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
  return name;
}

// The extension that a value name gives its files: "json" for
// "SCENE.json | -"; empty for any file.
std::string ExtensionOf(const std::string& iValue) {
  for (const std::string& part : Split(iValue, kAlternatives)) {
    // The last dot counts, and a part that ends in a dot has no extension. The first alternative
    // with an extension decides.
    std::size_t dot = part.rfind('.');
    if (dot != std::string::npos && dot + 1 < part.size()) return part.substr(dot + 1);
  }
  return "";
}

// "FILE" is looked for anywhere in the value name, so the name of a value that is no file must not
// contain it. A name with an extension, such as "SCENE.json | -", counts as a file too.
bool NamesAFile(const std::string& iValue) {
  return iValue.find("FILE") != std::string::npos || !ExtensionOf(iValue).empty();
}

}  // namespace

// Fills what the parser knows. Version, Summary and Sections stay empty for the caller to set
// before the forms are made; the manual page prints the first two in its title and NAME lines.
ZORHostHelp ZORHostHelpOf(const CLI::App& iApp, const std::vector<std::string>& iGroupOrder) {
  ZORHostHelp help;
  help.Program = iApp.get_name();
  help.Description = Paragraphs(iApp.get_description());
  help.Usage = UsageOf(iApp);

  // Empty sections are laid out first, so the order of the groups does not depend on the order in
  // which options were added.
  for (const std::string& group : iGroupOrder) help.Options.push_back({group, {}, {}});
  for (const CLI::Option* pOption : iApp.get_options()) {
    const std::string& group = pOption->get_group();
    if (group.empty()) continue;
    auto pSection = std::find_if(help.Options.begin(), help.Options.end(),
                                 [&group](const ZORHostHelpSection& iSection) { return iSection.Title == group; });
    // The insertion may move the sections, so the iterator comes from insert and is looked up
    // afresh for each option.
    if (pSection == help.Options.end()) pSection = help.Options.insert(help.Options.end(), {group, {}, {}});
    ZORHostHelpEntry entry;
    // The empty Names is how ZORHostBashCompletion recognises a positional.
    if (!pOption->get_positional()) entry.Names = NamesOf(pOption);
    entry.Value = pOption->get_type_name();
    entry.Text = pOption->get_description();
    pSection->Entries.push_back(entry);
  }
  // A group of iGroupOrder without a visible option would otherwise show as a bare heading.
  help.Options.erase(std::remove_if(help.Options.begin(), help.Options.end(),
                                    [](const ZORHostHelpSection& iSection) { return iSection.Entries.empty(); }),
                     help.Options.end());
  return help;
}

std::string ZORHostHelpText(const ZORHostHelp& iHelp) {
  std::string out;
  const std::string lead = "Usage: ";
  for (std::size_t i = 0; i < iHelp.Usage.size(); ++i) {
    // A usage word ("[--svg FILE]") is never cut.
    std::vector<std::string> words{iHelp.Program};
    for (const ZORHostUsageWord& word : iHelp.Usage[i]) words.push_back(UsageWordText(word));
    // Later forms are indented by the 7 columns of "Usage: ", and wrapped lines continue under the
    // first word after the program: for compass-host at 7 + 12 + 1 = 20.
    out += (i ? std::string(lead.size(), ' ') : lead) +
           Wrap(words, lead.size(), lead.size() + iHelp.Program.size() + 1, kTextWidth) + "\n";
  }
  for (const std::string& paragraph : iHelp.Description) out += "\n" + Wrap(paragraph, 0, 0, kTextWidth) + "\n";

  std::vector<const ZORHostHelpSection*> sections;
  for (const ZORHostHelpSection& section : iHelp.Options) sections.push_back(&section);
  for (const ZORHostHelpSection& section : iHelp.Sections) sections.push_back(&section);
  // Options and the sections after them share one text column. Terms past kMostTermColumns are
  // left out of the measure, so that one long term does not push all texts to the right.
  std::size_t termColumns = 0;
  for (const ZORHostHelpSection* pSection : sections)
    for (const ZORHostHelpEntry& entry : pSection->Entries)
      if (TermOf(entry).size() <= kMostTermColumns) termColumns = std::max(termColumns, TermOf(entry).size());
  const std::size_t textColumn = 2 + termColumns + 2;
  for (const ZORHostHelpSection* pSection : sections) {
    out += "\n" + pSection->Title + ":\n";
    for (const std::string& paragraph : pSection->Paragraphs) out += "  " + Wrap(paragraph, 2, 2, kTextWidth) + "\n";
    for (const ZORHostHelpEntry& entry : pSection->Entries) {
      std::string term = "  " + TermOf(entry);
      // term already has its two leading blanks. With a widest counted term of 24 the texts start
      // at column 28: that term just fits (26 + 2), while one of 40 puts its text on the next
      // line. The test also keeps the unsigned subtraction below from going under zero.
      if (term.size() + 2 > textColumn)
        term += "\n" + std::string(textColumn, ' ');
      else
        term += std::string(textColumn - term.size(), ' ');
      out += term + Wrap(entry.Text, textColumn, textColumn, kTextWidth) + "\n";
    }
  }
  return out;
}

std::string ZORHostManualPage(const ZORHostHelp& iHelp) {
  // The empty third argument of .TH is the date, so the page depends on iHelp alone.
  std::string out = ".TH " + Upper(Roff(iHelp.Program)) + " 1 \"\" \"" + Roff(iHelp.Program + " " + iHelp.Version) +
                    "\" \"User Commands\"\n";
  out += ".SH NAME\n" + Roff(iHelp.Program) + " \\- " + Roff(iHelp.Summary) + "\n";
  // The usage lines are left-aligned, unhyphenated, and never break inside a
  // usage word.
  out += ".SH SYNOPSIS\n.ad l\n.nh\n";
  for (std::size_t i = 0; i < iHelp.Usage.size(); ++i) {
    out += (i ? ".br\n" : "") + std::string(".B ") + Roff(iHelp.Program) + "\n";
    std::string line;
    for (const ZORHostUsageWord& word : iHelp.Usage[i]) {
      std::string text = RoffNames(word.Name);
      // RoffNames gives font changes even for no name; without this a positional would start with
      // a stray blank.
      if (word.Name.empty()) text.clear();
      if (!word.Value.empty()) text += (text.empty() ? "" : " ") + RoffValue(word.Value);
      text = word.Optional ? "[" + text + "]" : text;
      // Blanks inside a usage word become \~, which roff never breaks at, so a line can end only
      // at the ordinary blanks between words. This comes after the fonts and brackets, when the
      // word is complete.
      for (std::size_t space; (space = text.find(' ')) != std::string::npos;) text.replace(space, 1, "\\~");
      line += (line.empty() ? "" : " ") + text;
    }
    out += line + "\n";
  }
  // Turns adjustment and hyphenation back on; otherwise the rest of the page would keep the
  // settings of the synopsis.
  out += ".ad\n.hy\n";
  out += RoffSection({"DESCRIPTION", iHelp.Description, {}}, ".SH");
  out += ".SH OPTIONS\n";
  // Option groups are subsections of OPTIONS, while the sections after them stand at the top
  // level, in capitals like the other headings there.
  for (const ZORHostHelpSection& section : iHelp.Options) out += RoffSection(section, ".SS");
  for (const ZORHostHelpSection& section : iHelp.Sections) {
    ZORHostHelpSection upper = section;
    upper.Title = Upper(section.Title);
    out += RoffSection(upper, ".SH");
  }
  return out;
}

std::string ZORHostBashCompletion(const ZORHostHelp& iHelp) {
  std::string names;
  std::string files;
  std::string others;
  std::string positional;
  bool hasPositional = false;
  for (const ZORHostHelpSection& section : iHelp.Options)
    for (const ZORHostHelpEntry& entry : section.Entries) {
      if (entry.Names.empty()) {
        hasPositional = true;
        // With several positionals the last one decides the extension.
        positional = ExtensionOf(entry.Value);
        continue;
      }
      // The same names are joined in two ways: with blanks as the word list of compgen, and with
      // bars as a pattern of the case statement.
      std::string alternatives;
      for (const std::string& name : entry.Names) {
        names += (names.empty() ? "" : " ") + name;
        alternatives += (alternatives.empty() ? "" : " | ") + name;
      }
      // A flag takes no value, so the word after it is completed like any other and the flag goes
      // in neither list.
      if (entry.Value.empty()) continue;
      std::string& list = NamesAFile(entry.Value) ? files : others;
      list += (list.empty() ? "" : " | ") + alternatives;
    }
  // "SCENE.json | -" gives "_filedir json"; a value name without an extension gives plain
  // "_filedir", which offers all files.
  const std::string complete = hasPositional ? "_filedir" + (positional.empty() ? "" : " " + positional) : "";

  std::string out = "# bash completion for " + iHelp.Program + ", made from its command line (" + iHelp.Program +
                    " --help)\n" + FunctionName(iHelp.Program) + "() {\n" +
                    "  local cur prev words cword split\n"
                    "  _init_completion -s || return\n";
  // This test comes before the one on $prev, because after "--" even a word that looks like an
  // option is a positional. The loop stops before cword, so a "--" still being typed does not
  // count.
  if (hasPositional)
    out +=
        "  # After \"--\" every word is a positional.\n"
        "  local i\n"
        "  for ((i = 1; i < cword; i++)); do\n"
        "    if [[ ${words[i]} == -- ]]; then\n"
        "      " +
        complete +
        "\n"
        "      return\n"
        "    fi\n"
        "  done\n";
  out += "  case $prev in\n";
  // An empty list must be left out: a case branch without a pattern is a syntax error in bash.
  if (!files.empty()) out += "    " + files + ")\n      _filedir\n      return\n      ;;\n";
  // These options take a value that cannot be suggested, so the function returns without offering
  // option names or files.
  if (!others.empty()) out += "    " + others + ")\n      return\n      ;;\n";
  // _init_completion -s splits "--name=value", leaving the name in prev and the value in cur, so
  // the branches above serve both spellings. $split then holds true or false and is run as a
  // command: a value that no branch took gets no suggestions.
  out += "  esac\n"
         "  $split && return\n"
         "  if [[ $cur == -* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W '" +
         names +
         "' -- \"$cur\")\n"
         "    return\n"
         "  fi\n";
  if (hasPositional) out += "  " + complete + "\n";
  out += "}\ncomplete -F " + FunctionName(iHelp.Program) + " " + iHelp.Program + "\n";
  return out;
}
