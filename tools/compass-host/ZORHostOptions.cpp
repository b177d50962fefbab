/*
 * Turns the words of the command line into a ZORHostOptions and holds the help text.
 * ZORParseHostOptions goes through the words once from left to right, and its two lambdas settle
 * whether an option takes a value and where that comes from. The list options pass their value
 * through SplitList and then check each entry in ParseViewModes or ParseSteps. Each fault found
 * here ends in Fail, which throws, so a caller gets either complete options or none. Scene and
 * output files are only named here, not opened.
 */
#include "ZORHostOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "ZORHostInputError.h"

namespace {

// The callers rely on this not returning: they go on after the call as if the check had passed.
[[noreturn]] void Fail(const std::string& iMessage) {
  throw ZORHostInputError("", iMessage + " (see compass-host --help)");
}

// The comma added to the text closes the last entry, so "0, 2" is read as "0, 2," and gives "0"
// and "2". An empty text, a doubled comma or a comma at the end leaves an empty entry and fails.
// Blanks are dropped wherever they stand, even within an entry, so "1 2" becomes "12".
std::vector<std::string> SplitList(const std::string& iOption, const std::string& iText) {
  std::vector<std::string> items;
  std::string item;
  for (char character : iText + ",") {
    if (character != ',') {
      if (character != ' ') item += character;
      continue;
    }
    if (item.empty()) Fail(iOption + ": empty entry in \"" + iText + "\"");
    items.push_back(item);
    item.clear();
  }
  return items;
}

// Gives the modes in rising order, each once: "2,0" returns {0, 2}. Testing for a single character
// from '0' to '4' first makes the digit subtraction below exact and turns away "12", "-1" and
// "02".
std::vector<int> ParseViewModes(const std::string& iText) {
  std::vector<int> modes;
  for (const std::string& item : SplitList("--view-modes", iText)) {
    if (item.size() != 1 || item[0] < '0' || item[0] > '4')
      Fail("--view-modes: \"" + item + "\" is not a view mode from 0 to 4");
    int mode = item[0] - '0';
    if (std::find(modes.begin(), modes.end(), mode) != modes.end())
      Fail("--view-modes: view mode " + item + " is given twice");
    modes.push_back(mode);
  }
  std::sort(modes.begin(), modes.end());
  return modes;
}

// Checks every name before it builds the result. The searches pair begin() and end() from separate
// calls, so ZORHostStepNames must give the same list object each time.
std::vector<std::string> ParseSteps(const std::string& iText) {
  std::vector<std::string> wanted = SplitList("--steps", iText);
  for (const std::string& step : wanted)
    if (std::find(ZORHostStepNames().begin(), ZORHostStepNames().end(), step) == ZORHostStepNames().end()) {
      std::string names;
      for (const std::string& name : ZORHostStepNames()) names += (names.empty() ? "" : ", ") + name;
      Fail("--steps: unknown step \"" + step + "\" (steps: " + names + ")");
    }
  // The steps run in their fixed order whatever the order given.
  std::vector<std::string> steps;
  // Walking the known names and not the wanted ones sets the order and drops repeats:
  // "styles,selection,styles" gives selection, styles.
  for (const std::string& name : ZORHostStepNames())
    if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) steps.push_back(name);
  return steps;
}

}  // namespace

ZORHostOptions ZORParseHostOptions(int iArgumentCount, const char* const* iArguments) {
  ZORHostOptions options;
  bool onlyFiles = false;
  for (int position = 1; position < iArgumentCount; ++position) {
    std::string argument = iArguments[position];
    // A lone "-" counts as a file name, and so does each word after "--", which is how a scene
    // file whose name starts with a dash can be given.
    if (onlyFiles || argument.empty() || argument[0] != '-' || argument == "-") {
      if (!options.SceneFile.empty())
        Fail("one scene file at most: \"" + options.SceneFile + "\" and \"" + argument + "\" given");
      options.SceneFile = argument;
      continue;
    }
    if (argument == "--") {
      onlyFiles = true;
      continue;
    }
    std::string name = argument;
    std::string value;
    bool hasValue = false;
    std::size_t equals = argument.find('=');
    // Only long options are split, at their first "=": --svg=a=b.svg has the value a=b.svg. A
    // short form such as -o=x stays whole and ends as an unknown option.
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    // Must be called at most once per option, since without "=" it moves position on to the next
    // word, which the loop then passes over. That word is taken as it is, even with a leading
    // dash: in "--svg --json" the file name is "--json".
    auto takeValue = [&]() -> std::string {
      if (hasValue) {
        if (value.empty()) Fail(name + ": the value is empty");
        return value;
      }
      if (position + 1 >= iArgumentCount) Fail(name + " needs a value");
      std::string next = iArguments[++position];
      if (next.empty()) Fail(name + ": the value is empty");
      return next;
    };
    // Without this check --json=no would be accepted and turn JSON on.
    auto noValue = [&]() {
      if (hasValue) Fail(name + " takes no value");
    };

    // Help does not end the parsing, so a fault in a later word still throws. When an option with
    // a value is repeated, the last one wins.
    if (name == "--help" || name == "-h") {
      noValue();
      options.Help = true;
    } else if (name == "--json") {
      noValue();
      options.Json = true;
    } else if (name == "--svg") {
      options.SvgFile = takeValue();
    } else if (name == "--output" || name == "-o") {
      options.OutputFile = takeValue();
    } else if (name == "--write-scene") {
      options.WriteSceneFile = takeValue();
    } else if (name == "--view-modes") {
      options.Run.ViewModes = ParseViewModes(takeValue());
    } else if (name == "--steps") {
      options.Run.Steps = ParseSteps(takeValue());
    } else {
      Fail("unknown option \"" + argument + "\"");
    }
  }
  return options;
}

// The raw string is printed exactly as it stands, line breaks and blanks included. Its option
// names, the range 0 to 4 and the step names are written by hand and must be changed together with
// the parsing above.
std::string ZORHostUsageText() {
  return R"(Usage: compass-host [options] [SCENE.json]

Runs the compass operations of ZORPLMCompassBaseLight on a product scene, the
way a host's compass commands call them, and shows what came out: each call
with its result and the assertion reports it made, the style table of each
view mode, the style each displayed object shows, the kept selection, the
shading lists and the highlighted set around a simulation. Without a scene
file it runs its built-in scene, an electric scooter.

Options:
  --json               print the results as one JSON document instead of the
                       report
  --svg FILE           draw the displayed objects of each view mode, filled
                       with the colour of their style, into FILE (SVG)
  -o, --output FILE    write the report (or the JSON document) into FILE
                       instead of standard output
  --view-modes LIST    the view modes to shade and draw, such as 0,2
                       (default 0,1,2,3; 4 is allowed and has no styles)
  --steps LIST         the steps to run, such as selection,styles,shading;
                       they run in this order whatever the order given:
                       selection, styles, shading, filters, simulation, dump
                       (default: all)
  --write-scene FILE   write the scene (the built-in one unless a file is
                       given) into FILE as a starting point, and stop
  -h, --help           show this text and stop

Environment:
  PLMCOMPASS_DEBUG     an odd number turns the library's path dump on; the
                       library reads it when it is loaded

Files are written whole or not at all. Exit status: 0 when the run is done
(whatever the library answered), 1 when an output cannot be written or the
run left framework objects alive, 2 for a bad command line or scene.
The scene format is described in docs/scene-format.md, the output in
docs/host-output.md.
)";
}
