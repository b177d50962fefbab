// The command line of compass-host (see ZORHostOptions.h).
#include "main/ZORHostOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>

#include "common/ZORHostInputError.h"
#include "common/ZORHostText.h"
#include "main/ZORHostHelp.h"

namespace {

// The entries of a comma-separated list, blanks left out; an error text in
// oError when an entry is empty.
std::vector<std::string> SplitList(const std::string& iText, std::string& oError) {
  std::vector<std::string> items;
  std::string item;
  for (char character : iText + ",") {
    if (character != ',') {
      if (character != ' ') item += character;
      continue;
    }
    if (item.empty()) {
      oError = "empty entry in " + ZORHostQuoted(iText);
      return {};
    }
    items.push_back(item);
    item.clear();
  }
  return items;
}

// The view modes of a list, sorted; an error text in oError.
std::vector<int> ParseViewModes(const std::string& iText, std::string& oError) {
  std::vector<int> modes;
  for (const std::string& item : SplitList(iText, oError)) {
    if (item.size() != 1 || item[0] < '0' || item[0] > '4') {
      oError = ZORHostQuoted(item) + " is not a view mode from 0 to 4";
      return {};
    }
    int mode = item[0] - '0';
    if (std::find(modes.begin(), modes.end(), mode) != modes.end()) {
      oError = "view mode " + item + " is given twice";
      return {};
    }
    modes.push_back(mode);
  }
  std::sort(modes.begin(), modes.end());
  return modes;
}

// The names of the steps in the order in which they run.
std::string StepNames(const std::string& iSeparator) {
  std::string names;
  for (const std::string& name : ZORHostStepNames()) names += (names.empty() ? "" : iSeparator) + name;
  return names;
}

// The steps of a list, in the order in which they run; an error text in
// oError.
std::vector<std::string> ParseSteps(const std::string& iText, std::string& oError) {
  std::vector<std::string> wanted = SplitList(iText, oError);
  for (const std::string& step : wanted)
    if (std::find(ZORHostStepNames().begin(), ZORHostStepNames().end(), step) == ZORHostStepNames().end()) {
      oError = "unknown step " + ZORHostQuoted(step) + " (steps: " + StepNames(", ") + ")";
      return {};
    }
  std::vector<std::string> steps;
  for (const std::string& name : ZORHostStepNames())
    if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) steps.push_back(name);
  return steps;
}

// The groups of the options in the help, in this order. An option given no
// group shows in a group "Options" after them.
const char kSceneGroup[] = "Scene";
const char kRunGroup[] = "Run";
const char kOutputsGroup[] = "Outputs";
const char kHelpGroup[] = "Help";

const CLI::Validator& NotEmpty() {
  static const CLI::Validator _NotEmpty(
      [](std::string& iValue) { return iValue.empty() ? std::string("the value is empty") : std::string(); }, "");
  return _NotEmpty;
}

// Parses a list while CLI11 checks it and keeps what came out in oList;
// the error text of the parse is the check's.
template <typename List>
CLI::Validator ListCheck(std::optional<List>& oList, List (*iParse)(const std::string&, std::string&)) {
  return CLI::Validator(
      [&oList, iParse](std::string& iValue) {
        std::string error;
        oList = iParse(iValue, error);
        return error;
      },
      "");
}

// What the command line gives before it is turned into options.
struct ZORHostCommandLine {
  bool Json = false;
  std::string SvgFile;
  std::string GlbFile;
  std::string OutputFile;
  std::string WriteSceneFile;
  std::string HtmlFile;
  std::string RulesFile;
  std::string ViewModes;
  std::string Steps;
  std::vector<std::string> Scenes;
  // The lists above as parsed when they were checked; none when not given.
  std::optional<std::vector<int>> ParsedViewModes;
  std::optional<std::vector<std::string>> ParsedSteps;
};

void Describe(CLI::App& ioApp, ZORHostCommandLine& ioLine) {
  ioApp.description(
      "Runs the compass operations of ZORPLMCompassBaseLight on a product scene, the way a host's compass\n"
      "commands call them, and shows what came out: each call with its result and the assertion reports it\n"
      "made, the style table of each view mode, the style each displayed object shows, the kept selection,\n"
      "the shading lists and the highlighted set around a simulation. Without a scene file it runs its\n"
      "built-in scene, an electric scooter.");
  ioApp.set_help_flag("-h,--help", "Show this text and stop")->group(kHelpGroup);
  ioApp.set_version_flag("--version", ZORHostVersionText(), "Show the version and stop")->group(kHelpGroup);
  // Unknown options are gathered and refused by name, below.
  ioApp.allow_extras();

  CLI::Option* pJson =
      ioApp.add_flag("--json", ioLine.Json, "Print the results as one JSON document instead of the report")
          ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
          ->group(kOutputsGroup);
  CLI::Option* pSvg = ioApp.add_option("--svg", ioLine.SvgFile, "Draw the shading of each view mode into FILE (SVG)")
                          ->type_name("FILE")
                          ->check(NotEmpty())
                          ->group(kOutputsGroup);
  CLI::Option* pGlb =
      ioApp.add_option("--glb", ioLine.GlbFile, "Write the product in 3D into FILE (glTF binary, a variant per view mode)")
          ->type_name("FILE")
          ->check(NotEmpty())
          ->group(kOutputsGroup);
  CLI::Option* pHtml =
      ioApp
          .add_option("--html", ioLine.HtmlFile,
                      "Write the product in 3D as a web page into FILE: each view mode's colours and why")
          ->type_name("FILE")
          ->check(NotEmpty())
          ->group(kOutputsGroup);
  CLI::Option* pOutput = ioApp
                             .add_option("-o,--output", ioLine.OutputFile,
                                         "Write the report or JSON document into FILE (- or none: standard output)")
                             ->type_name("FILE")
                             ->check(NotEmpty())
                             ->group(kOutputsGroup);
  CLI::Option* pViewModes = ioApp
                                .add_option("--view-modes", ioLine.ViewModes,
                                            "The view modes to shade and draw, from 0 to 4, such as 0,2 (default "
                                            "0,1,2,3; view mode 4 never has styles)")
                                ->type_name("LIST")
                                ->check(NotEmpty())
                                ->check(ListCheck(ioLine.ParsedViewModes, ParseViewModes))
                                ->group(kRunGroup);
  CLI::Option* pSteps =
      ioApp
          .add_option("--steps", ioLine.Steps,
                      "The steps to run, such as selection,styles,shading (default: all); they run in this order "
                      "whatever the order given: " +
                          StepNames(","))
          ->type_name("LIST")
          ->check(NotEmpty())
          ->check(ListCheck(ioLine.ParsedSteps, ParseSteps))
          ->group(kRunGroup);
  ioApp.add_option("--write-scene", ioLine.WriteSceneFile, "Write the scene into FILE as a starting point, and stop")
      ->type_name("FILE")
      ->check(NotEmpty())
      ->excludes(pJson)
      ->excludes(pSvg)
      ->excludes(pGlb)
      ->excludes(pOutput)
      ->excludes(pViewModes)
      ->excludes(pSteps)
      ->excludes(pHtml)
      ->group(kSceneGroup);
  ioApp
      .add_option("--rules", ioLine.RulesFile,
                  "Make the compass inputs of a CAD product by the rules in FILE (JSON; see cad.md)")
      ->type_name("FILE")
      ->check(NotEmpty())
      ->group(kSceneGroup);
  ioApp
      .add_option("SCENE", ioLine.Scenes,
                  "The scene file, or a STEP, IGES or glTF product (- reads a scene from standard input; none: "
                  "the built-in scene)")
      ->type_name("PRODUCT | -")
      ->expected(0, 1)
      ->group(kSceneGroup);
}

// What the help says after the options.
std::vector<ZORHostHelpSection> HelpSections() {
  return {
      {"Output files",
       {"The outputs of a run are written together, or none is left. A file is replaced whole; a link is followed; "
        "a device, a pipe or - is written in place."},
       {}},
      {"Environment",
       {},
       {{{"PLMCOMPASS_DEBUG"},
         "",
         "An odd number turns the library's path dump on; the library reads it when it is loaded"}}},
      {"Exit status",
       {},
       {{{"0"}, "", "The run is done, whatever the library answered"},
        {{"1"}, "", "An output cannot be written, memory runs out or the run left framework objects alive"},
        {{"2"}, "", "A bad command line or scene"}}},
      {"See also",
       {std::string("The scene format is described in scene-format.md, CAD products and their rules in cad.md, "
                    "the outputs (the report, the JSON document, the picture, the glb and the page) in "
                    "host-output.md: all are installed with the host, in " ZOR_HOST_DOC_DIR "/ under its prefix "
                    "(/usr/" ZOR_HOST_DOC_DIR "/ from its Debian package).")},
       {}},
  };
}

bool EndsWith(const std::string& iText, const std::string& iEnd) {
  return iText.size() >= iEnd.size() && iText.compare(iText.size() - iEnd.size(), iEnd.size(), iEnd) == 0;
}

// CLI11's words for the faults met most often, in the host's own words.
std::string Reworded(const std::string& iMessage) {
  // "--svg: 1 required FILE missing"
  std::size_t required = iMessage.find(": 1 required ");
  if (required != std::string::npos && EndsWith(iMessage, " missing"))
    return iMessage.substr(0, required) + " needs a value";
  // "--svg: At Most 1 required but received 2"
  const std::string atMost = ": At Most 1 required but received ";
  std::size_t given = iMessage.find(atMost);
  if (given != std::string::npos) {
    std::string name = iMessage.substr(0, given);
    std::string count = iMessage.substr(given + atMost.size());
    if (name == "SCENE") return "one scene file at most: " + count + " given";
    return name + " is given " + count + " times";
  }
  return iMessage;
}

// CLI11 reads "--svg=" as "--svg" alone, which then takes the next word as
// its value (the scene file, say, which the output would overwrite), and
// reads "--json=true" as the flag. Words "--name=..." of the options are
// checked here first, as CLI11 will meet them: the word after an option
// that takes a value and has none joined to it is that value.
void RefuseJoinedValueFaults(const CLI::App& iApp, int iArgumentCount, const char* const* iArguments) {
  for (int index = 1; index < iArgumentCount; ++index) {
    const std::string word = iArguments[index];
    if (word == "--") return;
    if (word.size() < 2 || word[0] != '-') continue;
    std::size_t equals = word.find('=');
    bool isLong = word[1] == '-';
    std::string name = isLong ? word.substr(0, equals) : word.substr(0, 2);
    const CLI::Option* pOption = iApp.get_option_no_throw(name);
    if (!pOption || pOption->get_positional()) continue;
    bool takesValue = pOption->get_expected_max() > 0;
    if (!isLong) {
      // "-o FILE" or "-oFILE".
      if (takesValue && word.size() == 2) ++index;
      continue;
    }
    if (equals == std::string::npos) {
      if (takesValue) ++index;
      continue;
    }
    if (!takesValue) ZORHostCommandLineFault(name + " takes no value");
    if (equals + 1 == word.size()) ZORHostCommandLineFault(name + ": the value is empty");
  }
}

}  // namespace

ZORHostOptions ZORParseHostOptions(int iArgumentCount, const char* const* iArguments) {
  ZORHostOptions options;
  ZORHostCommandLine line;
  CLI::App app("", "compass-host");
  Describe(app, line);
  RefuseJoinedValueFaults(app, iArgumentCount, iArguments);
  try {
    app.parse(iArgumentCount, iArguments);
  } catch (const CLI::CallForHelp&) {
    options.Help = true;
    return options;
  } catch (const CLI::CallForVersion&) {
    options.Version = true;
    return options;
  } catch (const CLI::ParseError& iError) {
    ZORHostCommandLineFault(Reworded(iError.what()));
  }
  for (const std::string& extra : app.remaining())
    if (extra != "--") ZORHostCommandLineFault("unknown option " + ZORHostQuoted(extra));
  // CLI11 checks no empty word given as a positional.
  if (!line.Scenes.empty() && line.Scenes[0].empty()) ZORHostCommandLineFault("the scene file name is empty");

  options.Json = line.Json;
  options.SvgFile = line.SvgFile;
  options.GlbFile = line.GlbFile;
  options.OutputFile = line.OutputFile;
  options.WriteSceneFile = line.WriteSceneFile;
  options.HtmlFile = line.HtmlFile;
  options.RulesFile = line.RulesFile;
  if (!line.Scenes.empty()) options.SceneFile = line.Scenes[0];
  if (line.ParsedViewModes) options.Run.ViewModes = *line.ParsedViewModes;
  if (line.ParsedSteps) options.Run.Steps = *line.ParsedSteps;
  return options;
}

std::vector<ZORHostOptionName> ZORHostOptionNames() {
  ZORHostCommandLine line;
  CLI::App app("", "compass-host");
  Describe(app, line);
  std::vector<ZORHostOptionName> names;
  for (const CLI::Option* pOption : app.get_options()) {
    if (pOption->get_positional()) continue;
    ZORHostOptionName name;
    name.Long = pOption->get_lnames().empty() ? std::string() : "--" + pOption->get_lnames().front();
    name.Short = pOption->get_snames().empty() ? std::string() : "-" + pOption->get_snames().front();
    name.TakesValue = pOption->get_expected_max() > 0;
    names.push_back(name);
  }
  return names;
}

ZORHostHelp ZORHostCommandLineHelp() {
  ZORHostCommandLine line;
  CLI::App app("", "compass-host");
  Describe(app, line);
  ZORHostHelp help = ZORHostHelpOf(app, {kSceneGroup, kRunGroup, kOutputsGroup, kHelpGroup});
  help.Version = ZOR_HOST_VERSION;
  help.Summary = "run the PLM compass operations on a product scene";
  help.Sections = HelpSections();
  return help;
}

std::string ZORHostUsageText() { return ZORHostHelpText(ZORHostCommandLineHelp()); }

std::string ZORHostVersionText() { return std::string("compass-host ") + ZOR_HOST_VERSION; }
