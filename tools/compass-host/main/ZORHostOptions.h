// ZORHostOptions.h
//
// The command line of compass-host, parsed with CLI11:
//
//   compass-host [--json] [--svg FILE] [--glb FILE] [--html FILE] [-o FILE] [--view-modes LIST] [--steps LIST]
//                [--rules FILE] [PRODUCT | -]
//   compass-host --write-scene FILE [--rules FILE] [PRODUCT | -]
//   compass-host --help | --version
//
//   ZORHostOptions options = ZORParseHostOptions(argc, argv);   // throws ZORHostInputError
//   if (options.Help) std::cout << ZORHostUsageText();
//
// Options take their value as the next word, after "=" (--svg=out.svg), or
// joined to a short option (-oreport.txt); "--svg=" is an empty value and
// never takes the next word; flags take no value; "--" ends the options;
// "-" as the scene reads standard input and as a file writes standard
// output. A fault (an unknown option, a missing or empty value, a value
// given to a flag, an option given twice, a bad list, options that do not
// go together, two scene files) throws a ZORHostInputError with an empty
// file name, whose text ends by pointing at --help.
#ifndef ZORHostOptions_H
#define ZORHostOptions_H

#include <string>
#include <vector>

#include "main/ZORHostHelp.h"
#include "run/ZORHostRun.h"

struct ZORHostOptions {
  bool Help = false;
  bool Version = false;
  bool Json = false;
  // Empty: the built-in scene; "-": standard input.
  std::string SceneFile;
  std::string SvgFile;
  std::string GlbFile;
  // Empty: standard output.
  std::string OutputFile;
  std::string WriteSceneFile;
  // The page (empty: none).
  std::string HtmlFile;
  // The rules that make a CAD product's compass inputs; empty for the
  // defaults.
  std::string RulesFile;
  ZORHostRunOptions Run;
};

ZORHostOptions ZORParseHostOptions(int iArgumentCount, const char* const* iArguments);

// An option of the command line as the option table names it.
struct ZORHostOptionName {
  // "--svg"; empty when the option has no long name.
  std::string Long;
  // "-o"; empty when the option has no short name.
  std::string Short;
  // Whether it takes a value (--svg FILE) or is a flag (--json).
  bool TakesValue = false;
};

// Every option of the command line, from the table that parses it (the
// scene file aside), so that a check can cover each option, those added
// later included.
std::vector<ZORHostOptionName> ZORHostOptionNames();

// The help, made from the options themselves: its text (--help), manual page
// and bash completion come from it (ZORHostHelp.h).
ZORHostHelp ZORHostCommandLineHelp();
// The text of --help.
std::string ZORHostUsageText();
// "compass-host 1.0.0", from the project's version.
std::string ZORHostVersionText();

#endif
