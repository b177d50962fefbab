// ZORHostHelp.h
//
// The help of compass-host in its three forms, made from one description: the
// text of --help, the manual page compass-host(1) and the bash completion.
// The description is read from the CLI11 parser of the command line itself
// (its options, their groups, value names, texts and exclusions) and the
// sections that follow the options, so an option added to the parser shows in
// all three forms without more work, and the forms cannot say different
// things.
//
//   CLI::App app;  ... options ...
//   ZORHostHelp help = ZORHostHelpOf(app, {"Scene", "Run", "Outputs", "Help"});
//   help.Sections.push_back({"Environment", {}, {{{"PLMCOMPASS_DEBUG"}, "", "..."}}});
//   std::string text = ZORHostHelpText(help);   // also ZORHostManualPage, ZORHostBashCompletion
//
// The usage lines come from the exclusions: an option that excludes two or
// more others starts a form of its own, with the options that it allows; the
// other options make the first form; the help and version flags the last.
// Texts are plain sentences without line breaks; each form wraps them.
#ifndef ZORHostHelp_H
#define ZORHostHelp_H

#include <string>
#include <vector>

namespace CLI {
class App;
}

// One option, positional, variable or value with its text. Names holds the
// option's names, short ones first ("-o", "--output"), or the name of a
// variable or value; Value the name of the option's value ("FILE"), empty for
// a flag, or the value name of a positional, whose Names is empty.
struct ZORHostHelpEntry {
  std::vector<std::string> Names;
  std::string Value;
  std::string Text;
};

// A titled part of the help: paragraphs, then entries.
struct ZORHostHelpSection {
  std::string Title;
  std::vector<std::string> Paragraphs;
  std::vector<ZORHostHelpEntry> Entries;
};

// One word of a usage line: an option with its value, or a positional
// (no Name). Alternatives are separated by " | " ("--help | --version").
struct ZORHostUsageWord {
  std::string Name;
  std::string Value;
  bool Optional = false;
};

struct ZORHostHelp {
  std::string Program;
  std::string Version;
  // One line for the manual page's NAME ("run ... on a product scene").
  std::string Summary;
  std::vector<std::vector<ZORHostUsageWord>> Usage;
  std::vector<std::string> Description;
  // One section per option group, in the order given to ZORHostHelpOf.
  std::vector<ZORHostHelpSection> Options;
  // What follows the options (environment, exit status, ...).
  std::vector<ZORHostHelpSection> Sections;
};

// The program, its description (paragraphs split at blank lines), usage and
// options as iApp has them; groups in the order of iGroupOrder, then any
// other group in the order in which its first option was added. Hidden
// options (no group) are left out.
ZORHostHelp ZORHostHelpOf(const CLI::App& iApp, const std::vector<std::string>& iGroupOrder);

// The text of --help: usage, description, options by group, then the
// sections, wrapped to 100 columns.
std::string ZORHostHelpText(const ZORHostHelp& iHelp);

// The same as a manual page of section 1 in roff (man(7) macros).
std::string ZORHostManualPage(const ZORHostHelp& iHelp);

// A bash completion script (for bash-completion) that completes the option
// names, file names after an option whose value names a file, and the
// positional's files (by the extension in its value name: SCENE.json).
std::string ZORHostBashCompletion(const ZORHostHelp& iHelp);

#endif
