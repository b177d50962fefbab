// The scene reader's errors, driven directly: each kind of fault gives one
// ZORHostInputError whose text names the file, the line and the column of
// the value at fault on one line; texts that are not UTF-8, nesting, numbers
// and control characters included; which fault is named when a scene has
// several, the first of which stops the reading of a source without end, or
// its size limit; and that whatever the input, nothing but
// ZORHostInputError leaves the reader.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <streambuf>

#include "common/ZORHostInputError.h"
#include "scene/json/ZORHostSceneReader.h"
#include "scene/json/ZORHostSceneWriter.h"

namespace {

const char* const kFile = "s.json";

// The error text of reading iText, or "no error".
std::string ErrorOf(const std::string& iText) {
  try {
    ZORParseHostScene(iText, kFile);
  } catch (const ZORHostInputError& iError) {
    return iError.what();
  }
  return "no error";
}

std::string Repeat(const std::string& iText, int iCount) {
  std::string text;
  for (int count = 0; count < iCount; ++count) text += iText;
  return text;
}

struct ZORHostSceneErrorCase {
  const char* Name;
  std::string Text;
  std::string Error;
};

void PrintTo(const ZORHostSceneErrorCase& iCase, std::ostream* opStream) { *opStream << iCase.Name; }

const std::string kKnownRootFields =
    " (known fields: name, session, window, filter, objects, biColors, opennessContexts, preferences, "
    "refinementColors, selection, highlighted)";

// A cycle of iCount objects: O0 holds O1, ..., the last holds O0.
std::string CycleScene(int iCount) {
  std::string objects;
  for (int index = 0; index < iCount; ++index)
    objects += std::string(index ? ", " : "") + "{\"name\": \"O" + std::to_string(index) + "\", \"children\": [\"O" +
               std::to_string((index + 1) % iCount) + "\"]}";
  return "{\"objects\": [" + objects + "]}";
}

std::vector<ZORHostSceneErrorCase> ErrorCases() {
  using namespace std::string_literals;
  return {
      // Texts that are not UTF-8: by the byte-order mark, by the NUL bytes
      // of ASCII characters, by a byte that starts no UTF-8 character.
      {"Utf16LittleEndianWithMark", "\xFF\xFE{\0}\0"s,
       "s.json:1:1: the scene is UTF-16 text; scenes are read as UTF-8"},
      {"Utf16BigEndianWithMark", "\xFE\xFF\0{\0}"s, "s.json:1:1: the scene is UTF-16 text; scenes are read as UTF-8"},
      {"Utf16LittleEndian", "{\0}\0"s, "s.json:1:1: the scene is UTF-16 text; scenes are read as UTF-8"},
      {"Utf16BigEndian", "\0{\0}"s, "s.json:1:1: the scene is UTF-16 text; scenes are read as UTF-8"},
      {"Utf32LittleEndianWithMark", "\xFF\xFE\0\0{\0\0\0}\0\0\0"s,
       "s.json:1:1: the scene is UTF-32 text; scenes are read as UTF-8"},
      {"Utf32BigEndianWithMark", "\0\0\xFE\xFF\0\0\0{\0\0\0}"s,
       "s.json:1:1: the scene is UTF-32 text; scenes are read as UTF-8"},
      {"Utf32LittleEndian", "{\0\0\0}\0\0\0"s, "s.json:1:1: the scene is UTF-32 text; scenes are read as UTF-8"},
      {"Utf32BigEndian", "\0\0\0{\0\0\0}"s, "s.json:1:1: the scene is UTF-32 text; scenes are read as UTF-8"},
      {"Latin1InAString", "{\n  \"name\": \"Sch\xF6n\"\n}",
       "s.json:2:15: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"OverlongFormInAString", "{\"name\": \"\xC0\xAF\"}",
       "s.json:1:11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"IllFormedByteOutsideAString", "{\"name\": \"x\", \xE9}",
       "s.json:1:15: ill-formed UTF-8 byte \\xe9; scenes are read as UTF-8"},
      {"WellFormedCharacterOutsideAString", "{\"name\": \"x\", \xC3\xA4}",
       "s.json:1:15: syntax error while parsing object key - invalid literal; expected string literal"},
      // An editor does not show the mark of UTF-8: columns count from after it.
      {"ColumnAfterTheMarkOfUtf8", "\xEF\xBB\xBF{\"name\": 5}",
       "s.json:1:10: at /name: expected a string, got the number 5"},

      // Nesting: an array or object where the scene has none is refused
      // where it opens, however deep the text goes on.
      {"DeepArrayForAName", "{\"name\": " + Repeat("[", 300) + Repeat("]", 300) + "}",
       "s.json:1:10: at /name: expected a string, got an array"},
      {"DeepArrays", Repeat("[", 100000), "s.json:1:1: at /: expected an object, got an array"},
      {"DeepObjects", Repeat("{\"a\":", 100000),
       "s.json:1:2: at /a: unknown field \"a\"" + kKnownRootFields},

      // Numbers: beyond a double anywhere, beyond an int where an int is
      // wanted, and beyond 32 bits for a preference.
      {"NumberBeyondADouble", "{\"filter\": {\"mode\": 1e400}}",
       "s.json:1:21: at /filter/mode: number 1e400 is out of range"},
      {"NegativeNumberBeyondADouble", "{\"biColors\": [{\"key\": \"K\", \"rgba\": [0, 0, -1e400, 0]}]}",
       "s.json:1:43: at /biColors/0/rgba/2: number -1e400 is out of range"},
      {"SceneBeyondADouble", "\n 1e400", "s.json:2:2: at /: number 1e400 is out of range"},
      {"IntegerBeyond64Bits", "{\"filter\": {\"mode\": 99999999999999999999}}",
       "s.json:1:21: at /filter/mode: mode 99999999999999999999 does not fit an int"},
      {"NegativeIntegerBeyond64Bits", "{\"filter\": {\"mode\": -99999999999999999999}}",
       "s.json:1:21: at /filter/mode: mode -99999999999999999999 does not fit an int"},
      {"IntegerJustAboveAnInt", "{\"filter\": {\"mode\": 2147483648}}",
       "s.json:1:21: at /filter/mode: mode 2147483648 does not fit an int"},
      {"IntegerJustBelowAnInt", "{\"filter\": {\"mode\": -2147483649}}",
       "s.json:1:21: at /filter/mode: mode -2147483649 does not fit an int"},
      {"LongIntegerIsCut", "{\"filter\": {\"mode\": 1" + std::string(59, '0') + "}}",
       "s.json:1:21: at /filter/mode: mode 1" + std::string(36, '0') + "... does not fit an int"},
      {"ExponentIsNotAnInteger", "{\"filter\": {\"mode\": 1e2}}",
       "s.json:1:21: at /filter/mode: mode is not an integer: got the number 100.0"},
      {"PreferenceBeyond32Bits", "{\"preferences\": {\"P\": [0, 4294967296, 0, 0]}}",
       "s.json:1:27: at /preferences/P/1: preference value 4294967296 is not from 0 to 4294967295"},
      {"PreferenceBeyond64Bits", "{\"preferences\": {\"P\": [0, 99999999999999999999, 0, 0]}}",
       "s.json:1:27: at /preferences/P/1: preference value 99999999999999999999 is not from 0 to 4294967295"},
      {"PreferenceAsAFraction", "{\"preferences\": {\"P\": [0, 0.5, 0, 0]}}",
       "s.json:1:27: at /preferences/P/1: preference value is not an integer: got the number 0.5"},

      // Control characters and NUL stay escaped and on one line, in the
      // pointer as in the message; NUL bytes of the text are named.
      {"NulInAFieldName", "{\"a\\u0000b\": 1}",
       "s.json:1:2: at /a\\x00b: unknown field \"a\\x00b\"" + kKnownRootFields},
      {"NewlineInAFieldName", "{\"a\\nb\": 1}", "s.json:1:2: at /a\\nb: unknown field \"a\\nb\"" + kKnownRootFields},
      {"EscapeInAChild", "{\"objects\": [{\"name\": \"A\", \"children\": [\"\\u001b[31mB\"]}]}",
       "s.json:1:41: at /objects/0/children/0: unknown object \"\\x1b[31mB\""},
      // A long cycle is named by its first objects and its end.
      {"CycleOfEightIsWhole", CycleScene(8),
       "s.json:1:294: at /objects/7/children/0: cycle in the product structure: \"O0\" -> \"O1\" -> \"O2\" -> \"O3\" -> "
       "\"O4\" -> \"O5\" -> \"O6\" -> \"O7\" -> \"O0\""},
      {"CycleOfNineIsCut", CycleScene(9),
       "s.json:1:330: at /objects/8/children/0: cycle in the product structure: \"O0\" -> \"O1\" -> \"O2\" -> \"O3\" -> "
       "\"O4\" -> \"O5\" -> \"O6\" -> (2 more objects) -> \"O0\""},
      {"LongCycleIsCut", CycleScene(3000),
       "s.json:1:123786: at /objects/2999/children/0: cycle in the product structure: \"O0\" -> \"O1\" -> \"O2\" -> "
       "\"O3\" -> \"O4\" -> \"O5\" -> \"O6\" -> (2993 more objects) -> \"O0\""},
      {"DeleteAndC1ControlInAName", "{\"highlighted\": [\"\\u007f\\u0085\"]}",
       "s.json:1:18: at /highlighted/0: unknown object \"\\x7f\\u0085\""},
      // Quotes and backslashes of a quoted name are escaped; a long name is
      // cut, with a count of what was left out.
      {"QuoteAndBackslashInAName", "{\"highlighted\": [\"a\\\"b\\\\c\"]}",
       "s.json:1:18: at /highlighted/0: unknown object \"a\\\"b\\\\c\""},
      {"LongNameIsCut", "{\"highlighted\": [\"" + std::string(1000000, 'N') + "\"]}",
       "s.json:1:18: at /highlighted/0: unknown object \"" + std::string(64, 'N') +
           "\u2026\" (999936 more characters)"},
      {"LongWideNameIsCutByCharacters", "{\"highlighted\": [\"" + Repeat("\u87ba", 65) + "\"]}",
       "s.json:1:18: at /highlighted/0: unknown object \"" + Repeat("\u87ba", 64) + "\u2026\" (1 more character)"},
      {"RawNewlineInAString", "{\"name\": \"a\nb\"}",
       "s.json:1:12: syntax error while parsing value - invalid string: control character U+000A (LF) must be "
       "escaped to \\u000A or \\n"},
      {"NulInAString", "{\"name\": \"a\0\"}"s,
       "s.json:1:12: syntax error while parsing value - invalid string: control character U+0000 (NUL) must be "
       "escaped to \\u0000"},
      {"NulInAnObject", "{\"name\": \"x\"\0}"s,
       "s.json:1:13: syntax error while parsing object - unexpected NUL byte; expected '}'"},
      {"NulAfterTheScene", "{}\0{"s,
       "s.json:1:3: syntax error while parsing value - unexpected NUL byte; expected end of input"},

      // Class identifiers: only those that the host's objects have.
      {"UnknownClassId", "{\"filter\": {\"classId\": \"ZORHostWheel\"}}",
       "s.json:1:24: at /filter/classId: unknown class \"ZORHostWheel\" (known classes: \"ZORHostProduct\", "
       "\"ZORHostAssembly\", \"ZORHostPart\", \"ZORHostObject\", \"ZORBaseObject\", \"ZORBaseUnknown\")"},
      {"ClassIdNotAString", "{\"filter\": {\"classId\": 7}}",
       "s.json:1:24: at /filter/classId: expected a string, got the number 7"},

      // Which fault is named: the first fault in the text, of the text or
      // of a value, which stops the reading; then the names that tie the
      // scene together, once the text is read.
      {"ValueFaultBeforeASyntaxError", "{\"name\": 5, \"objects\": [}",
       "s.json:1:10: at /name: expected a string, got the number 5"},
      {"SyntaxErrorBeforeAValueFault", "{\"objects\": [}, \"name\": 5}",
       "s.json:1:14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
      {"FieldTwiceBeforeAValueFault", "{\"window\": {\"name\": \"a\", \"name\": \"b\"}, \"name\": 5}",
       "s.json:1:26: at /window/name: field \"name\" is given twice"},
      {"UnknownFieldBeforeItsContent", "{\"extra\": {\"a\": 1, \"a\": 2}}",
       "s.json:1:2: at /extra: unknown field \"extra\"" + kKnownRootFields},
      {"FirstValueFaultOfTheText", "{\"objects\": [{\"name\": \"A\", \"visu\": 3}], \"name\": 5}",
       "s.json:1:36: at /objects/0/visu: expected a string, got the number 3"},
      {"ValueFaultBeforeAnUnknownObject", "{\"objects\": [{\"name\": \"A\", \"children\": [\"Z\"]}], \"name\": 5}",
       "s.json:1:57: at /name: expected a string, got the number 5"},

      // Places on later lines, columns in characters.
      {"PlaceOnALaterLine",
       "{\n  \"name\": \"S\xC3\xA4ge\",\n  \"objects\": [\n    {\"name\": \"\xC3\x84\", \"children\": "
       "[\"\xC3\x96\"]}\n  ]\n}",
       "s.json:4:32: at /objects/0/children/0: unknown object \"\xC3\x96\""},
      {"TabsCountAsOneCharacter", "{\n\t\t\"name\": 5}", "s.json:2:11: at /name: expected a string, got the number 5"},

      // Shapes of values.
      {"SceneIsANumber", "5", "s.json:1:1: at /: expected an object, got the number 5"},
      {"WorkshopNotAString", "{\"session\": {\"workshop\": 5}}",
       "s.json:1:26: at /session/workshop: expected a string, got the number 5"},
      {"EmptyName", "{\"objects\": [{\"name\": \"\"}]}", "s.json:1:23: at /objects/0/name: a name must not be empty"},
      {"NavigationTextNotAString", "{\"objects\": [{\"name\": \"A\", \"navigationTexts\": [1]}]}",
       "s.json:1:48: at /objects/0/navigationTexts/0: expected a string, got the number 1"},
      {"GhostedBeforeCompass3DFalse", "{\"objects\": [{\"name\": \"A\", \"ghosted\": true, \"compass3D\": false}]}",
       "s.json:1:39: at /objects/0/ghosted: a ghosted object answers the compass 3D interface: \"compass3D\" is false"},
      {"StyleOfTwoColours", "{\"objects\": [{\"name\": \"A\", \"style\": {\"bi\": \"K\", \"refinement\": \"R\"}}]}",
       "s.json:1:37: at /objects/0/style: a style names exactly one colour: \"bi\", \"openness\" or \"refinement\", "
       "got "
       "2 fields"},
      {"StyleOfNoColour", "{\"objects\": [{\"name\": \"A\", \"style\": {}}]}",
       "s.json:1:37: at /objects/0/style: a style names exactly one colour: \"bi\", \"openness\" or \"refinement\", "
       "got "
       "0 fields"},
      {"ColourOfFiveComponents", "{\"refinementColors\": [{\"name\": \"R\", \"rgba\": [1, 2, 3, 4, 5.5]}]}",
       "s.json:1:45: at /refinementColors/0/rgba: expected 4 colour components (red, green, blue, transparency), got "
       "5"},
      {"PreferenceOfThreeValues", "{\"preferences\": {\"P\": [1, 2, 3]}}",
       "s.json:1:23: at /preferences/P: expected 4 values (red, green, blue, transparency), got 3"},
      {"EmptyPreferenceName", "{\"preferences\": {\"\": [1, 2, 3, 4]}}",
       "s.json:1:18: at /preferences/: a preference name must not be empty"},
      {"PreferenceNameWithSlashAndTilde", "{\"preferences\": {\"a/b~c\": 1}}",
       "s.json:1:27: at /preferences/a~1b~0c: expected an array, got the number 1"},
      {"EmptySelectionPath", "{\"selection\": [[]]}",
       "s.json:1:16: at /selection/0: a selection path names at least one object"},
      {"MissingKeyOfABIColour", "{\"biColors\": [{\"rgba\": [0, 0, 0, 0]}]}",
       "s.json:1:15: at /biColors/0: missing field \"key\""},
      {"MissingRgbaOfARefinementColour", "{\"refinementColors\": [{\"name\": \"R\"}]}",
       "s.json:1:23: at /refinementColors/0: missing field \"rgba\""},
      {"ViewModeListedTwice", "{\"biColors\": [{\"key\": \"K\", \"rgba\": [0, 0, 0, 0], \"viewModes\": [1, 1]}]}",
       "s.json:1:67: at /biColors/0/viewModes/1: view mode 1 is listed twice"},

      // Names that tie the scene together, checked once it is read.
      {"BIColourListedTwice",
       "{\"biColors\": [{\"key\": \"K\", \"rgba\": [0, 0, 0, 0]}, {\"key\": \"K\", \"rgba\": [0, 0, 0, 0]}]}",
       "s.json:1:59: at /biColors/1/key: BI colour \"K\" is listed twice"},
      {"OpennessContextListedTwice", "{\"opennessContexts\": [{\"name\": \"C\"}, {\"name\": \"C\"}]}",
       "s.json:1:47: at /opennessContexts/1/name: openness context \"C\" is listed twice"},
      {"OpennessColourListedTwice",
       "{\"opennessContexts\": [{\"name\": \"C\"}, {\"name\": \"D\", \"colors\": [{\"name\": \"O\", \"rgba\": [0, 0, "
       "0, 0]}, "
       "{\"name\": \"O\", \"rgba\": [0, 0, 0, 0]}]}]}",
       "s.json:1:109: at /opennessContexts/1/colors/1/name: openness colour \"O\" is listed twice"},
      {"RefinementColourListedTwice",
       "{\"refinementColors\": [{\"name\": \"R\", \"rgba\": [0, 0, 0, 0]}, {\"name\": \"R\", \"rgba\": [0, 0, 0, 0]}]}",
       "s.json:1:69: at /refinementColors/1/name: refinement colour \"R\" is listed twice"},
      {"ChildListedTwice", "{\"objects\": [{\"name\": \"A\", \"children\": [\"B\", \"B\"]}, {\"name\": \"B\"}]}",
       "s.json:1:46: at /objects/0/children/1: child \"B\" is listed twice"},
      {"HighlightedTwice", "{\"objects\": [{\"name\": \"A\"}], \"highlighted\": [\"A\", \"A\"]}",
       "s.json:1:51: at /highlighted/1: object \"A\" is listed twice"},
      {"StepNotAChild",
       "{\"objects\": [{\"name\": \"A\", \"children\": [\"B\"]}, {\"name\": \"B\"}, {\"name\": \"C\"}], \"selection\": "
       "[[\"A\", "
       "\"C\"]]}",
       "s.json:1:99: at /selection/0/1: \"C\" is not a child of \"A\""},
      {"UnknownBIColour", "{\"objects\": [{\"name\": \"A\", \"style\": {\"bi\": \"K\"}}]}",
       "s.json:1:44: at /objects/0/style/bi: unknown BI colour \"K\""},
      {"UnknownOpennessColour",
       "{\"opennessContexts\": [{\"name\": \"C\", \"colors\": [{\"name\": \"O\", \"rgba\": [0, 0, 0, 0]}]}], "
       "\"objects\": [{\"name\": \"A\", \"style\": {\"openness\": \"P\"}}]}",
       "s.json:1:136: at /objects/0/style/openness: unknown openness colour \"P\""},
  };
}

class ZORHostSceneErrorTest : public ::testing::TestWithParam<ZORHostSceneErrorCase> {};

TEST_P(ZORHostSceneErrorTest, NamesTheFileLineAndColumn) { EXPECT_EQ(GetParam().Error, ErrorOf(GetParam().Text)); }

INSTANTIATE_TEST_SUITE_P(Scenes, ZORHostSceneErrorTest, ::testing::ValuesIn(ErrorCases()),
                         [](const ::testing::TestParamInfo<ZORHostSceneErrorCase>& iInfo) { return iInfo.param.Name; });

TEST(ZORHostSceneErrorTest, ErrorKeepsItsParts) {
  try {
    ZORParseHostScene("{\n  \"objects\": [{\"name\": \"A\", \"children\": [\"Z\"]}]\n}", "bike\n.json");
    FAIL() << "no error";
  } catch (const ZORHostInputError& iError) {
    EXPECT_STREQ("bike\\n.json:2:42: at /objects/0/children/0: unknown object \"Z\"", iError.what());
    EXPECT_EQ("bike\n.json", iError.GetFile());
    EXPECT_EQ(2, iError.GetLine());
    EXPECT_EQ(42, iError.GetColumn());
    EXPECT_EQ("/objects/0/children/0", iError.GetPath());
    EXPECT_EQ("unknown object \"Z\"", iError.GetMessage());
  }
}

TEST(ZORHostSceneErrorTest, EveryClassOfTheObjectsIsAccepted) {
  for (const char* pClassId :
       {"ZORHostProduct", "ZORHostAssembly", "ZORHostPart", "ZORHostObject", "ZORBaseObject", "ZORBaseUnknown"}) {
    SCOPED_TRACE(pClassId);
    ZORHostScene scene = ZORParseHostScene(std::string("{\"filter\": {\"classId\": \"") + pClassId + "\"}}", kFile);
    EXPECT_EQ(pClassId, scene.Filter.ClassId);
  }
}

// A stream that fails on its first read.
class ZORFailingBuffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::ios_base::failure("device gone"); }
};

TEST(ZORHostSceneErrorTest, StreamIsReadWholeAndNamedByItsDisplayName) {
  // More than one block of reading.
  std::string large = "{\"name\": \"" + std::string(200000, 'x') + "\"}";
  std::istringstream input(large);
  EXPECT_EQ(200000u, ZORReadHostSceneStream(input, "<stdin>").Name.size());

  std::istringstream broken("{\"name\": 5}");
  try {
    ZORReadHostSceneStream(broken, "<stdin>");
    FAIL() << "no error";
  } catch (const ZORHostInputError& iError) {
    EXPECT_STREQ("<stdin>:1:10: at /name: expected a string, got the number 5", iError.what());
  }

  ZORFailingBuffer buffer;
  std::istream failing(&buffer);
  try {
    ZORReadHostSceneStream(failing, "<stdin>");
    FAIL() << "no error";
  } catch (const ZORHostInputError& iError) {
    EXPECT_EQ(0u, std::string(iError.what()).rfind("<stdin>: cannot read the scene: ", 0)) << iError.what();
  }
}

// A source without end: iPattern again and again, after iStart; counts
// what it handed out.
class ZOREndlessBuffer : public std::streambuf {
 public:
  ZOREndlessBuffer(std::string iStart, std::string iPattern) : _Start(std::move(iStart)), _Pattern(std::move(iPattern)) {}
  std::size_t GetHandedOut() const { return _HandedOut; }

 protected:
  int_type underflow() override {
    _Block.clear();
    if (!_Started) _Block = _Start;
    _Started = true;
    while (_Block.size() < 4096) _Block += _Pattern;
    _HandedOut += _Block.size();
    setg(_Block.data(), _Block.data(), _Block.data() + _Block.size());
    return traits_type::to_int_type(_Block[0]);
  }

 private:
  std::string _Start;
  std::string _Pattern;
  std::string _Block;
  bool _Started = false;
  std::size_t _HandedOut = 0;
};

TEST(ZORHostSceneErrorTest, SourceWithoutEndIsReadUpToItsFirstFaultOrItsSizeLimit) {
  struct Case {
    const char* Name;
    std::string Start;
    std::string Pattern;
    std::string Error;
    // Of the text, and of the memory that it and what is kept of it take.
    ZORHostSceneLimits Limits{1 << 20, 1 << 30};
  };
  const Case cases[] = {
      {"SyntaxError", "{\"name\": \"x\" ", "1 ",
       "<stdin>:1:14: syntax error while parsing object - unexpected number literal; expected '}'"},
      {"ValueFault", "{\"objects\": [", "{\"name\": 7}, ",
       "<stdin>:1:23: at /objects/0/name: expected a string, got the number 7"},
      // Nothing is wrong until the whole scene is there: the size limit.
      {"NoFault", "{\"objects\": [", "{\"name\": \"A\"}, ",
       "<stdin>: the scene is larger than 1 MiB, the most that compass-host reads"},
      {"Blanks", "{", " ", "<stdin>: the scene is larger than 1 MiB, the most that compass-host reads"},
      // Small values take far more memory than their text: the memory is
      // looked at too.
      {"ManyValues", "{\"highlighted\": [", "\"a\",",
       "<stdin>: reading the scene takes more than 16 MiB of memory, the most that compass-host gives it",
       {1 << 30, 16 << 20}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    ZOREndlessBuffer buffer(testCase.Start, testCase.Pattern);
    std::istream input(&buffer);
    try {
      ZORReadHostSceneStream(input, "<stdin>", testCase.Limits);
      ADD_FAILURE() << "no error";
    } catch (const ZORHostInputError& iError) {
      EXPECT_EQ(testCase.Error, iError.what());
    }
    // No more than the limits allow and the block being read.
    EXPECT_LE(buffer.GetHandedOut(), std::min(testCase.Limits.Bytes, testCase.Limits.Memory) + 2 * (1 << 16));
  }
}

TEST(ZORHostSceneErrorTest, TextAtItsLimitsIsRead) {
  std::string text = "{\"name\": \"" + std::string(1000, 'x') + "\"}";
  for (std::size_t limit : {text.size(), text.size() - 1}) {
    SCOPED_TRACE(limit);
    std::istringstream input(text);
    try {
      EXPECT_EQ(1000u, ZORReadHostSceneStream(input, "<stdin>", {limit, 1 << 30}).Name.size());
      EXPECT_EQ(text.size(), limit);
    } catch (const ZORHostInputError& iError) {
      EXPECT_EQ(text.size() - 1, limit);
      EXPECT_EQ("<stdin>: the scene is larger than 1011 bytes, the most that compass-host reads", std::string(iError.what()));
    }
  }
}

TEST(ZORHostSceneErrorTest, DescriptorThatIsNotOpenIsAnEmptyScene) {
  int descriptor = open("/dev/null", O_RDONLY);
  ASSERT_LE(0, descriptor);
  close(descriptor);
  try {
    ZORReadHostSceneDescriptor(descriptor, "<stdin>");
    FAIL() << "no error";
  } catch (const ZORHostInputError& iError) {
    EXPECT_STREQ("<stdin>:1:1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal",
                 iError.what());
  }
}

// Whether iText reads "s.json:LINE:COLUMN: " and a message.
bool IsPlaced(const std::string& iText) {
  std::size_t position = std::string(kFile).size();
  if (iText.compare(0, position, kFile) != 0) return false;
  for (int number = 0; number < 2; ++number) {
    if (position >= iText.size() || iText[position] != ':') return false;
    std::size_t digits = ++position;
    while (position < iText.size() && std::isdigit(static_cast<unsigned char>(iText[position]))) ++position;
    if (position == digits) return false;
  }
  return iText.compare(position, 2, ": ") == 0 && iText.size() > position + 2;
}

// A scene with a little of everything, to break byte by byte.
const char* const kSmallScene = R"({"name": "N", "session": {"workshop": null, "online": false},
 "filter": {"mode": 1, "classId": "ZORHostPart"},
 "objects": [{"name": "A", "children": ["B"], "visu": "bag", "style": {"bi": "K"}},
             {"name": "B", "ghosted": true, "navigationTexts": ["t"]}],
 "biColors": [{"key": "K", "rgba": [1, 2, 3, 4], "viewModes": [0, 4]}],
 "preferences": {"P": [1, 2, 3, 4]},
 "selection": [["A", "B"]], "highlighted": ["B"]})";

// Every prefix of the scene, and the scene with each byte replaced by each
// byte that breaks texts, gives a scene or one ZORHostInputError on one
// line that names the file, the line and the column; a scene it gives
// reads back from its written text.
TEST(ZORHostSceneErrorTest, AnyTextGivesASceneOrOneLineError) {
  const std::string scene = kSmallScene;
  std::vector<std::string> texts;
  for (std::size_t length = 0; length < scene.size(); ++length) texts.push_back(scene.substr(0, length));
  const char replacements[] = {'\0', '\n', '"', '\\', '{', ']', ',', '1', '\x1b', '\xFF'};
  for (std::size_t position = 0; position < scene.size(); ++position)
    for (char replacement : replacements) {
      std::string text = scene;
      text[position] = replacement;
      texts.push_back(text);
    }

  std::size_t accepted = 0;
  for (const std::string& text : texts) {
    try {
      ZORHostScene read = ZORParseHostScene(text, kFile);
      ++accepted;
      std::string written = ZORHostSceneText(read);
      ZORHostScene again = ZORParseHostScene(written, "written.json");
      EXPECT_TRUE(read == again) << ::testing::PrintToString(text);
    } catch (const ZORHostInputError& iError) {
      std::string what = iError.what();
      EXPECT_TRUE(IsPlaced(what)) << ::testing::PrintToString(text) << " gives " << what;
      for (char character : what)
        EXPECT_FALSE(static_cast<unsigned char>(character) < 0x20 || character == 0x7F) << what;
    }
  }
  // Some replacements keep a valid scene (a digit in a name, for one).
  EXPECT_LT(0u, accepted);
}

}  // namespace
