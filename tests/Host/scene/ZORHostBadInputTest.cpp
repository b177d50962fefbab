// Bad scenes through the built program: each kind of faulty scene ends with
// exit status 2 and one error that names the file and the place, prints
// nothing on standard output and leaves no output file behind, not even a
// partial or temporary one; a source without end is read no further than
// its first fault. (Bad command lines: ZORHostCommandLineTest.)
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ZORHostProcess.h"

namespace {

// One row of the table below and the parameter of one test. Name becomes the end of a gtest test
// name, so it may hold letters and digits but no blanks, and no two rows may share one. Text holds
// the exact bytes written to scene.json, and Error must be the whole of the message after the
// prefix, not just its start.
struct ZORHostBadScene {
  const char* Name;
  // A std::string and not a const char*, because a row may hold NUL bytes (Utf16Text) or be
  // generated by length (DeepNesting).
  std::string Text;
  // The error, after "compass-host: error: ".
  const char* Error;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ZORHostBadScene& iScene, std::ostream* opStream) { *opStream << iScene.Name; }

// A small consistent scene to break in one place at a time.
const char* const _Objects = R"("objects": [{"name": "A", "children": ["B"], "visu": "bag"}, {"name": "B", "visu": "bag"}])";

// Puts iFields straight behind the objects array, so it must bring its own leading comma, as in ",
// \"selection\": ...", or be empty.
std::string Scene(const std::string& iFields) {
  // The brace and _Objects fill columns 1 to 91, so iFields begins at column 92. In
  // SelectionOffTheStructure the name "B" is 17 characters further on, hence the expected 1:109. A
  // change to _Objects, even a blank, moves the columns of the rows that use this function.
  std::string text = "{";
  text += _Objects;
  text += iFields;
  text += "}";
  return text;
}

// Expected places follow a pattern: a wrong value is reported at the value (VisuNotAString at
// column 36, the 3), an unknown or repeated field at its key, a missing field at the object that
// lacks it. An input that ends early is reported one past its last character: UnexpectedEnd has 12
// characters and fails at 1:13. In ColumnCountsCharacters the two bytes C3 A4 count as one column,
// so the x is at 18 and not at 19. Utf16Text passes its length of 6, since a plain literal would
// be cut at its first NUL.
const ZORHostBadScene _BadScenes[] = {
    // Syntax: line and column, the column in characters.
    {"TrailingComma", "{\n  \"name\": \"x\",\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
     "scene.json:4:18: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"UnexpectedEnd", "{\"name\": \"x\"", "scene.json:1:13: syntax error while parsing object - unexpected end of input; expected '}'"},
    {"ColumnCountsCharacters", "{\"name\": \"S\xC3\xA4ge\", x}",
     "scene.json:1:18: syntax error while parsing object key - invalid literal; expected string literal"},
    {"BrokenUtf8", "{\"name\": \"A\xFF\"}", "scene.json:1:12: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
    {"EmptyFile", "", "scene.json:1:1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"TextAfterTheScene", "{}\n{}", "scene.json:2:1: syntax error while parsing value - unexpected '{'; expected end of input"},

    // Fields of the wrong type.
    {"TopLevelArray", "[1]", "scene.json:1:1: at /: expected an object, got an array"},
    {"VisuNotAString", "{\"objects\": [{\"name\": \"A\", \"visu\": 3}]}",
     "scene.json:1:36: at /objects/0/visu: expected a string, got the number 3"},
    {"VisuNotKnown", "{\"objects\": [{\"name\": \"A\", \"visu\": \"mesh\"}]}",
     "scene.json:1:36: at /objects/0/visu: expected one of \"none\", \"rep\", \"bag\", got \"mesh\""},
    {"FlagNotABoolean", "{\"window\": {\"styleNotifications\": \"yes\"}}",
     "scene.json:1:35: at /window/styleNotifications: expected true or false, got the string \"yes\""},
    {"ChildrenNotAnArray", "{\"objects\": [{\"name\": \"A\", \"children\": \"B\"}]}",
     "scene.json:1:40: at /objects/0/children: expected an array, got the string \"B\""},
    {"MissingName", "{\"objects\": [{\"visu\": \"bag\"}]}", "scene.json:1:14: at /objects/0: missing field \"name\""},
    {"UnknownField", "{\"objects\": [{\"name\": \"A\", \"colour\": 1}]}",
     "scene.json:1:28: at /objects/0/colour: unknown field \"colour\" (known fields: name, kind, children, visu, "
     "compass3D, ghosted, navRepInstance, uiTreeNode, compass2DRep, modelEvents, navigationTexts, style, cad)"},
    // CAD facts.
    {"CadNotAnObject", "{\"objects\": [{\"name\": \"A\", \"cad\": []}]}",
     "scene.json:1:35: at /objects/0/cad: expected an object, got an array"},
    {"CadUnknownField", "{\"objects\": [{\"name\": \"A\", \"cad\": {\"colour\": 1}}]}",
     "scene.json:1:36: at /objects/0/cad/colour: unknown field \"colour\" (known fields: path, product, color, layers, "
     "attributes)"},
    {"CadColorOfThree", "{\"objects\": [{\"name\": \"A\", \"cad\": {\"color\": [1, 2, 3]}}]}",
     "scene.json:1:45: at /objects/0/cad/color: expected 4 colour components (red, green, blue, transparency), got 3"},
    {"CadAttributeNotAString", "{\"objects\": [{\"name\": \"A\", \"cad\": {\"attributes\": {\"Mass\": 3}}}]}",
     "scene.json:1:59: at /objects/0/cad/attributes/Mass: expected a string, got the number 3"},
    {"CadAttributeWithoutName", "{\"objects\": [{\"name\": \"A\", \"cad\": {\"attributes\": {\"\": \"x\"}}}]}",
     "scene.json:1:51: at /objects/0/cad/attributes/: an attribute name must not be empty"},
    {"FieldGivenTwice", "{\"name\": \"a\", \"session\": {\"online\": true, \"online\": false}}",
     "scene.json:1:43: at /session/online: field \"online\" is given twice"},
    {"UnknownInterface", "{\"filter\": {\"interface\": \"ZORIVisu\"}}",
     "scene.json:1:26: at /filter/interface: unknown interface \"ZORIVisu\" (known interfaces: \"ZORI3DGeoVisu\", "
     "\"ZORIPLMNavRepInstance\", \"ZORIImmUITreeNode\", \"ZORIPLMCompass2DRep\", \"ZORIModelEvents\", "
     "\"ZORIPLMCompassNav3DCompliant\", \"ZORINavigateObject\")"},

    // Names of objects and colours that do not exist.
    {"UnknownChild", "{\"objects\": [{\"name\": \"A\", \"children\": [\"Pistn\"]}]}",
     "scene.json:1:41: at /objects/0/children/0: unknown object \"Pistn\""},
    {"UnknownSelectionStep", Scene(", \"selection\": [[\"A\", \"C\"]]"),
     "scene.json:1:114: at /selection/0/1: unknown object \"C\""},
    {"SelectionOffTheStructure", Scene(", \"selection\": [[\"B\"]]"),
     "scene.json:1:109: at /selection/0/0: a selection path starts at a top object; \"B\" is a child of \"A\""},
    {"UnknownHighlighted", Scene(", \"highlighted\": [\"B\", \"Z\"]"),
     "scene.json:1:115: at /highlighted/1: unknown object \"Z\""},
    {"UnknownRefinementColour", "{\"objects\": [{\"name\": \"A\", \"style\": {\"refinement\": \"Done\"}}]}",
     "scene.json:1:52: at /objects/0/style/refinement: unknown refinement colour \"Done\""},
    {"ObjectDescribedTwice", "{\"objects\": [{\"name\": \"A\"}, {\"name\": \"A\"}]}",
     "scene.json:1:38: at /objects/1/name: object \"A\" is described twice"},

    // Structures that are not a forest.
    {"Cycle", "{\"objects\": [{\"name\": \"A\", \"children\": [\"B\"]}, {\"name\": \"B\", \"children\": [\"C\"]},"
              " {\"name\": \"C\", \"children\": [\"A\"]}]}",
     "scene.json:1:109: at /objects/2/children/0: cycle in the product structure: \"A\" -> \"B\" -> \"C\" -> \"A\""},
    {"OwnChild", "{\"objects\": [{\"name\": \"A\", \"children\": [\"A\"]}]}",
     "scene.json:1:41: at /objects/0/children/0: cycle in the product structure: \"A\" -> \"A\""},
    {"TwoParents", "{\"objects\": [{\"name\": \"A\", \"children\": [\"C\"]}, {\"name\": \"B\", \"children\": [\"C\"]},"
                   " {\"name\": \"C\"}]}",
     "scene.json:1:75: at /objects/1/children/0: object \"C\" is already a child of \"A\"; an object has one parent"},

    // Colours.
    {"ColourNotAnInteger", "{\"refinementColors\": [{\"name\": \"R\", \"rgba\": [0, 12.5, 0, 0]}]}",
     "scene.json:1:49: at /refinementColors/0/rgba/1: colour component (green) is not an integer: got the number 12.5"},
    {"ColourAsText", "{\"biColors\": [{\"key\": \"K\", \"rgba\": [\"red\", 0, 0, 0]}]}",
     "scene.json:1:37: at /biColors/0/rgba/0: colour component (red) is not an integer: got the string \"red\""},
    {"ColourTooLargeForAnInt", "{\"biColors\": [{\"key\": \"K\", \"rgba\": [0, 0, 4294967296, 0]}]}",
     "scene.json:1:43: at /biColors/0/rgba/2: colour component (blue) 4294967296 does not fit an int"},
    {"ColourOfThreeComponents", "{\"refinementColors\": [{\"name\": \"R\", \"rgba\": [1, 2, 3]}]}",
     "scene.json:1:45: at /refinementColors/0/rgba: expected 4 colour components (red, green, blue, transparency), got 3"},
    {"ViewModeOutOfRange",
     "{\"opennessContexts\": [{\"name\": \"C\", \"colors\": [{\"name\": \"O\", \"rgba\": [1, 2, 3, 4], \"viewModes\": [0, 5]}]}]}",
     "scene.json:1:101: at /opennessContexts/0/colors/0/viewModes/1: view mode 5 is not from 0 to 4"},
    {"NegativePreference", "{\"preferences\": {\"Q_Open\": [1, -2, 3, 4]}}",
     "scene.json:1:32: at /preferences/Q_Open/1: preference value -2 is not from 0 to 4294967295"},

    // Hostile scenes: no crash, no internal error, one line.
    {"DeepNesting", std::string(100000, '['), "scene.json:1:1: at /: expected an object, got an array"},
    {"NumberBeyondADouble", "{\"filter\": {\"mode\": 1e400}}",
     "scene.json:1:21: at /filter/mode: number 1e400 is out of range"},
    {"ControlCharactersInAFieldName", "{\"a\\u0000\\nb\": 1}",
     "scene.json:1:2: at /a\\x00\\nb: unknown field \"a\\x00\\nb\" (known fields: name, session, window, filter, "
     "objects, biColors, opennessContexts, preferences, refinementColors, selection, highlighted)"},
    {"Utf16Text", std::string("\xFF\xFE{\0}\0", 6), "scene.json:1:1: the scene is UTF-16 text; scenes are read as UTF-8"},
};

// The fixture has no state of its own; it exists to give each row of _BadScenes a test that passes
// or fails by itself.
class ZORHostBadSceneTest : public ::testing::TestWithParam<ZORHostBadScene> {};

// Asks for a picture and a report along with the bad scene, so that there are two outputs the
// program could wrongly begin before it has seen the fault.
TEST_P(ZORHostBadSceneTest, FailsWithOneErrorAndNoOutput) {
  ZORHostTestDirectory directory;
  directory.Write("scene.json", GetParam().Text);
  // The program runs inside the directory and gets relative names. The messages therefore begin
  // with plain "scene.json", and the table needs no path that changes from run to run.
  ZORHostProcessResult run =
      ZORRunCompassHost({"--svg", "picture.svg", "-o", "report.txt", "scene.json"}, directory.GetPath());
  EXPECT_EQ(2, run.ExitStatus);
  // Compares the whole of standard error with its final newline, so an extra warning or a second
  // line fails the test as much as a wrong text does.
  EXPECT_EQ(std::string("compass-host: error: ") + GetParam().Error + "\n", run.Err);
  EXPECT_EQ("", run.Out);
  // Compares the complete listing and not just the two output names, so a temporary file under
  // whatever name is found too, and so is a scene that the run removed.
  EXPECT_EQ((std::set<std::string>{"scene.json"}), directory.List());
}

// The function turns Name into the last part of the test name: the first row runs as
// Scenes/ZORHostBadSceneTest.FailsWithOneErrorAndNoOutput/TrailingComma. Without it gtest would
// number the rows, and a new row in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Scenes, ZORHostBadSceneTest, ::testing::ValuesIn(_BadScenes),
                         [](const ::testing::TestParamInfo<ZORHostBadScene>& iInfo) { return iInfo.param.Name; });

// Here the fault is in the source itself and not in its text, so the message has a file name but
// no line and column.
TEST(ZORHostBadInputTest, SceneFileThatCannotBeReadIsNamed) {
  ZORHostTestDirectory directory;
  struct Case {
    const char* Argument;
    const char* Error;
  };
  // Two different failures: nothing is there to open, or the name is a directory. Linux lets a
  // directory be opened for reading, so a check of the open alone would miss the second. The end
  // of the first message is the system's own text for a missing file.
  const Case cases[] = {
      {"missing.json", "compass-host: error: missing.json: cannot open the scene: No such file or directory\n"},
      {".", "compass-host: error: .: cannot read the scene: it is a directory\n"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Argument);
    ZORHostProcessResult run = ZORRunCompassHost({"--svg", "picture.svg", testCase.Argument}, directory.GetPath());
    EXPECT_EQ(2, run.ExitStatus);
    EXPECT_EQ(testCase.Error, run.Err);
    // No scene was written in this test, so the listing must be empty; picture.svg would be the
    // one likely to appear.
    EXPECT_TRUE(directory.List().empty());
  }
}

// A reader that loaded its source completely before parsing would not return from these cases.
// They prove that the type checks run while the text is still arriving, not on a finished tree.
TEST(ZORHostBadInputTest, SourceWithoutEndStopsAtItsFirstFault) {
  // Sources that never end: the reading stops at the first fault, so that
  // the program ends at once with one line, whatever comes after.
  struct Case {
    // A complete argument list, program first, since the piped cases start a shell and not the
    // host.
    std::vector<std::string> Program;
    // The start of the error, after "compass-host: error: ".
    const char* Error;
  };
  // Stands in single quotes within the shell commands below, so that blanks in the build path do
  // not split it.
  const std::string host = ZOR_COMPASS_HOST_PATH;
  const Case cases[] = {
      {{host, "/dev/zero"},
       "/dev/zero:1:1: syntax error while parsing value - unexpected NUL byte; expected '[', '{', or a literal\n"},
      {{host, "/dev/urandom"}, "/dev/urandom:1:"},
      {{"/bin/bash", "-c", "yes '{\"name\": 5,' | '" + host + "' -"},
       "<stdin>:1:10: at /name: expected a string, got the number 5\n"},
      {{"/bin/bash", "-c", "yes '[' | '" + host + "' -"}, "<stdin>:1:1: at /: expected an object, got an array\n"},
      {{"/bin/bash", "-c", "(echo '{\"objects\": ['; yes '{\"name\": \"A\", \"visu\": 3},') | '" + host + "' -"},
       "<stdin>:2:23: at /objects/0/visu: expected a string, got the number 3\n"},
  };
  for (const Case& testCase : cases) {
    // The last argument is the device or the shell command, the part that tells the cases apart.
    SCOPED_TRACE(testCase.Program.back());
    ZORHostTestDirectory directory;
    ZORHostProcessResult run = ZORRunProgram(testCase.Program, directory.GetPath(), {});
    EXPECT_EQ(2, run.ExitStatus) << run.Err;
    // A search backwards from position 0 can match at position 0 alone, so a result of 0 means
    // that the output starts with the expected text.
    EXPECT_EQ(0u, run.Err.rfind(std::string("compass-host: error: ") + testCase.Error, 0)) << run.Err;
    // The check above looks at the start only; counting newlines shows that nothing more than the
    // one line was printed.
    EXPECT_EQ(1, std::count(run.Err.begin(), run.Err.end(), '\n')) << run.Err;
    EXPECT_EQ("", run.Out);
    EXPECT_TRUE(directory.List().empty());
  }
}

// The shell closes descriptor 0 with "<&-" and then replaces itself with the host, which starts
// without a standard input. The next file such a process opens gets the free number 0, so with "-o
// report.txt" an output opened too early could take the place of the input.
TEST(ZORHostBadInputTest, ClosedStandardInputIsAnEmptyScene) {
  ZORHostTestDirectory directory;
  ZORHostProcessResult run = ZORRunProgram(
      {"/bin/bash", "-c", std::string("exec '") + ZOR_COMPASS_HOST_PATH + "' -o report.txt - <&-"}, directory.GetPath(), {});
  EXPECT_EQ(2, run.ExitStatus);
  // The same error as in the EmptyFile row, under the name <stdin>: a closed input is treated as
  // one without text.
  EXPECT_EQ(
      "compass-host: error: <stdin>:1:1: syntax error while parsing value - unexpected end of input; expected '[', "
      "'{', or a literal\n",
      run.Err);
  EXPECT_TRUE(directory.List().empty());
}

}  // namespace
