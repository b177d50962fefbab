// The SAX handler that reads a scene text into a scene (see
// ZORHostSceneHandler.h). The parser reports the text as events; the handler
// keeps a stack of the arrays and objects open around the current value,
// each of them knowing which section of the scene it is, and puts each
// value where its section says. Nothing recurses on the depth of the text:
// the parser keeps its own stack, and so does the handler.
#include "scene/json/ZORHostSceneHandler.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_set>

#include "common/ZORHostJsonFormat.h"
#include "common/ZORHostJsonText.h"
#include "common/ZORHostText.h"

namespace {

// What an open array or object is in the scene.
enum class ZORHostSection : unsigned char {
  Root,
  Session,
  OnlineReadings,
  Window,
  Filter,
  Objects,
  Object,
  Children,
  NavigationTexts,
  Style,
  Cad,
  CadLayers,
  CadAttributes,
  BIColors,
  BIColor,
  // Shared by CAD facts and by BI, openness and refinement colours. The section alone does not say
  // which colour is being filled, so CurrentColor looks at the frame that encloses this one.
  Rgba,
  // Opened by BI colours and openness colours alone; the field list of a refinement colour has no
  // view modes. CurrentViewModes relies on this when it chooses between the two.
  ViewModes,
  OpennessContexts,
  OpennessContext,
  OpennessColors,
  OpennessColor,
  Preferences,
  PreferenceValues,
  RefinementColors,
  RefinementColor,
  Selection,
  SelectionPath,
  Highlighted,
  // What a value that is no array or object opens: nothing.
  Skipped
};

// The fields of each kind of object of the scene, in the order that the
// message of an unknown field lists them; the enumerations name them by
// their index.
enum {
  // The enumerators must keep the order of kRootFields: key() turns a name into its index in that
  // table, and Place switches on the index as one of these values. The same pairing holds for each
  // enumeration and table below.
  kRootName,
  kRootSession,
  kRootWindow,
  kRootFilter,
  kRootObjects,
  kRootBIColors,
  kRootOpennessContexts,
  kRootPreferences,
  kRootRefinementColors,
  kRootSelection,
  kRootHighlighted
};
const char* const kRootFields[] = {"name",       "session",          "window",      "filter",           "objects",
                                   "biColors",   "opennessContexts", "preferences", "refinementColors", "selection",
                                   "highlighted"};
// Catches a field added to the table or to the end of the enumeration but not to both. It compares
// sizes only, so two names swapped in the table still compile and send their values to each
// other's place.
static_assert(std::size(kRootFields) == kRootHighlighted + 1);

enum { kSessionWorkshop, kSessionWorkbench, kSessionOnline, kSessionOnlineReadings };
const char* const kSessionFields[] = {"workshop", "workbench", "online", "onlineReadings"};
static_assert(std::size(kSessionFields) == kSessionOnlineReadings + 1);

enum { kWindowName, kWindowStyleNotifications, kWindowCompassViewer };
const char* const kWindowFields[] = {"name", "styleNotifications", "compassViewer"};
static_assert(std::size(kWindowFields) == kWindowCompassViewer + 1);

enum { kFilterInterface, kFilterMode, kFilterNavRepInstanceFirst, kFilterClassId };
const char* const kFilterFields[] = {"interface", "mode", "navRepInstanceFirst", "classId"};
static_assert(std::size(kFilterFields) == kFilterClassId + 1);

enum {
  kObjectName,
  kObjectKind,
  kObjectChildren,
  kObjectVisu,
  kObjectCompass3D,
  kObjectGhosted,
  kObjectNavRepInstance,
  kObjectUITreeNode,
  kObjectCompass2DRep,
  kObjectModelEvents,
  kObjectNavigationTexts,
  kObjectStyle,
  kObjectCad
};
const char* const kObjectFields[] = {"name",         "kind",        "children",        "visu",
                                     "compass3D",    "ghosted",     "navRepInstance",  "uiTreeNode",
                                     "compass2DRep", "modelEvents", "navigationTexts", "style",
                                     "cad"};
static_assert(std::size(kObjectFields) == kObjectCad + 1);

enum { kCadPath, kCadProduct, kCadColor, kCadLayers, kCadAttributes };
const char* const kCadFields[] = {"path", "product", "color", "layers", "attributes"};
static_assert(std::size(kCadFields) == kCadAttributes + 1);

// Place uses these values directly as an index into its array of style groups, so their order is
// tied to that array as well as to kStyleFields.
enum { kStyleBI, kStyleOpenness, kStyleRefinement };
const char* const kStyleFields[] = {"bi", "openness", "refinement"};
static_assert(std::size(kStyleFields) == kStyleRefinement + 1);

enum { kBIColorKey, kBIColorRgba, kBIColorViewModes, kBIColorColorFails };
const char* const kBIColorFields[] = {"key", "rgba", "viewModes", "colorFails"};
static_assert(std::size(kBIColorFields) == kBIColorColorFails + 1);

enum { kOpennessContextName, kOpennessContextColors };
const char* const kOpennessContextFields[] = {"name", "colors"};
static_assert(std::size(kOpennessContextFields) == kOpennessContextColors + 1);

enum { kOpennessColorName, kOpennessColorRgba, kOpennessColorViewModes };
const char* const kOpennessColorFields[] = {"name", "rgba", "viewModes"};
static_assert(std::size(kOpennessColorFields) == kOpennessColorViewModes + 1);

enum { kRefinementColorName, kRefinementColorRgba };
const char* const kRefinementColorFields[] = {"name", "rgba"};
static_assert(std::size(kRefinementColorFields) == kRefinementColorRgba + 1);

// A view of one of the static name tables above; it owns nothing. With Names null it stands for a
// section that has no fixed fields, which key() must tell apart from a section where the name is
// simply unknown.
struct ZORHostFieldList {
  const char* const* Names = nullptr;
  std::size_t Count = 0;

  // Answers the index that the section's enumeration uses, or -1. A linear search is enough, as
  // Fields admits at most 32 names. An empty list gives -1 for each name.
  int Find(const std::string& iName) const {
    for (std::size_t index = 0; index < Count; ++index)
      if (iName == Names[index]) return static_cast<int>(index);
    return -1;
  }
};

template <std::size_t N>
constexpr ZORHostFieldList Fields(const char* const (&iNames)[N]) {
  // ZORHostFrame::Given holds one bit per field index, and key() sets it with 1u << field. Index
  // 31 is the last that fits; a 33rd field would shift by the full width of the type, which is
  // undefined.
  static_assert(N <= 32, "the fields given are kept as bits of 32");
  return ZORHostFieldList{iNames, N};
}

// The fields of an object section; none for the sections whose field
// names are free (the preferences) and for arrays.
ZORHostFieldList FieldsOf(ZORHostSection iSection) {
  switch (iSection) {
    case ZORHostSection::Root:
      return Fields(kRootFields);
    case ZORHostSection::Session:
      return Fields(kSessionFields);
    case ZORHostSection::Window:
      return Fields(kWindowFields);
    case ZORHostSection::Filter:
      return Fields(kFilterFields);
    case ZORHostSection::Object:
      return Fields(kObjectFields);
    case ZORHostSection::Style:
      return Fields(kStyleFields);
    case ZORHostSection::Cad:
      return Fields(kCadFields);
    case ZORHostSection::BIColor:
      return Fields(kBIColorFields);
    case ZORHostSection::OpennessContext:
      return Fields(kOpennessContextFields);
    case ZORHostSection::OpennessColor:
      return Fields(kOpennessColorFields);
    case ZORHostSection::RefinementColor:
      return Fields(kRefinementColorFields);
    // Besides the arrays, this covers Preferences and CadAttributes, whose keys are data, and
    // Skipped. The null Names of the empty list makes key() accept a name that it does not find.
    default:
      return ZORHostFieldList{};
  }
}

// Both tables are indexed by the position of a component in its array, so they must stay in the
// same order. In [10, 20, 30, 0] the value 30 has index 2: it is called "blue" in a message and
// stored in ZORHostColor::Blue.
const char* const kComponentNames[4] = {"red", "green", "blue", "transparency"};
int ZORHostColor::*const kComponents[4] = {&ZORHostColor::Red, &ZORHostColor::Green, &ZORHostColor::Blue,
                                           &ZORHostColor::Transparency};

// Whether a number that the parser read as a double is written as an
// integer (one too large for 64 bits).
bool IsIntegerText(const std::string& iText) {
  // Skips one leading minus sign. The test start < size below then refuses both an empty text and
  // a lone "-", for which all_of over no characters would answer true. "-12" passes; "1.0" and
  // "1e3" do not, since they hold other characters than digits.
  std::size_t start = !iText.empty() && iText[0] == '-' ? 1 : 0;
  return start < iText.size() && std::all_of(iText.begin() + static_cast<std::ptrdiff_t>(start), iText.end(),
                                             [](char iByte) { return iByte >= '0' && iByte <= '9'; });
}

// One value of the text as the handler sees it.
struct ZORHostValue {
  // The parser reports an integer without a minus sign as Unsigned and one with it as Integer. One
  // that fits neither 64-bit type arrives as Float, so Float alone does not mean that the text has
  // a fraction or an exponent.
  enum Type { Null, Boolean, Integer, Unsigned, Float, String, Object, Array };
  Type What = Null;
  std::size_t Offset = 0;
  bool BooleanValue = false;
  std::int64_t IntegerValue = 0;
  std::uint64_t UnsignedValue = 0;
  double FloatValue = 0;
  // The string, which the handler may take.
  std::string* pString = nullptr;
  // A float as the text writes it.
  const std::string* pNumberText = nullptr;

  // OnValue pushes a frame for exactly these two, and the parser later reports an end event for
  // each of them, which pops it.
  bool IsContainer() const { return What == Object || What == Array; }
};

// How a value shows in a message: its kind, and its text when it is short.
std::string Describe(const ZORHostValue& iValue) {
  // For a string this reads *pString, so it has to be called before ReadString moves the text out.
  // The readers below call it only for a value of the wrong type, which they have not taken.
  switch (iValue.What) {
    case ZORHostValue::Null:
      return "null";
    case ZORHostValue::Boolean:
      return iValue.BooleanValue ? "true" : "false";
    case ZORHostValue::Integer:
      return "the number " + std::to_string(iValue.IntegerValue);
    case ZORHostValue::Unsigned:
      return "the number " + std::to_string(iValue.UnsignedValue);
    case ZORHostValue::Float:
      // Written from the double and not from the text, so a number given as 1.50 shows as 1.5.
      return "the number " + ZORHostJson(iValue.FloatValue).dump();
    case ZORHostValue::String:
      return "the string " + ZORHostQuoted(*iValue.pString);
    case ZORHostValue::Object:
      return "an object";
    case ZORHostValue::Array:
      return "an array";
  }
  return "a value";
}

// An array or object open around the current value.
struct ZORHostFrame {
  ZORHostSection Where = ZORHostSection::Skipped;
  bool IsArray = false;
  // Of its opening bracket.
  std::size_t Offset = 0;
  // Entries of an array, fields of an object, so far.
  std::size_t Count = 0;
  // Objects: the current field, its index in FieldsOf(Where) (-1 for
  // another), and its name.
  int Field = -1;
  // Stays set until the next key of the same object, so it names the field while its value, and
  // whatever is nested in that value, is read. Path builds its pointers from it, so code that
  // stores the name has to copy it and not move it.
  std::string Key;
  // The fields of FieldsOf(Where) given so far, a bit each, and the names
  // of the others: a field given twice is refused.
  std::uint32_t Given = 0;
  // Allocated at the first name outside the field list, so the frames of objects with known
  // fields, by far the commoner case in a large scene, carry only a null pointer. Holding it makes
  // the frame movable but not copyable.
  std::unique_ptr<std::unordered_set<std::string>> pOtherKeys;
  // A value that a check at the end of the object may blame: an object's
  // "ghosted".
  std::size_t BlameOffset = 0;

  // iField must be a real index from 0 to 31. The -1 that marks another name would be a negative
  // shift, which is undefined, so key() calls this only after it has found the field.
  bool Has(int iField) const { return (Given >> iField) & 1u; }
};

// Receives the parser's events in the order of the text. Each event returns true, as a fault
// leaves by an exception and not by a false result. The source, the scene and the positions are
// held by reference and must outlive the handler. After a throw the scene and the positions are
// left partly filled.
class ZORHostSceneHandler {
 public:
  ZORHostSceneHandler(const ZORHostSceneSource& iSource, ZORHostScene& oScene, ZORHostScenePositions& oPositions)
      : _Source(iSource), _Scene(oScene), _Positions(oPositions), _Cursor(iSource.GetText()) {}

  // The events of the parser.
  bool null() {
    ZORHostValue value = Value(ZORHostValue::Null);
    return OnValue(value);
  }
  bool boolean(bool iValue) {
    ZORHostValue value = Value(ZORHostValue::Boolean);
    value.BooleanValue = iValue;
    return OnValue(value);
  }
  bool number_integer(ZORHostJson::number_integer_t iValue) {
    ZORHostValue value = Value(ZORHostValue::Integer);
    value.IntegerValue = iValue;
    return OnValue(value);
  }
  bool number_unsigned(ZORHostJson::number_unsigned_t iValue) {
    ZORHostValue value = Value(ZORHostValue::Unsigned);
    value.UnsignedValue = iValue;
    return OnValue(value);
  }
  bool number_float(ZORHostJson::number_float_t iValue, const ZORHostJson::string_t& iText) {
    ZORHostValue value = Value(ZORHostValue::Float);
    value.FloatValue = iValue;
    value.pNumberText = &iText;
    return OnValue(value);
  }
  bool string(ZORHostJson::string_t& ioValue) {
    ZORHostValue value = Value(ZORHostValue::String);
    value.pString = &ioValue;
    return OnValue(value);
  }
  // A JSON text holds no binary values.
  bool binary(ZORHostJson::binary_t&) { return true; }
  // A JSON text does not announce how many entries an object or array has, so the size argument is
  // ignored; the frame's Count grows with the entries instead, and Close checks it where a number
  // is required.
  bool start_object(std::size_t) {
    ZORHostValue value = Value(ZORHostValue::Object);
    return OnValue(value);
  }
  bool start_array(std::size_t) {
    ZORHostValue value = Value(ZORHostValue::Array);
    return OnValue(value);
  }
  bool key(ZORHostJson::string_t& ioKey);
  bool end_object() { return OnEnd(); }
  bool end_array() { return OnEnd(); }
  bool parse_error(std::size_t iPosition, const std::string& iLastToken, const ZORHostJson::exception& iError);

  // After the parser: what follows the scene, then the first fault of a
  // value.
  void Finish();

 private:
  ZORHostValue Value(ZORHostValue::Type iType) {
    ZORHostValue value;
    value.What = iType;
    // The events carry no offset, so the cursor walks the text in step with the parser and gives
    // the offset of each token. Every value, key and closing bracket must take its token exactly
    // once: one left out or taken twice would shift the offsets of all later faults.
    value.Offset = _Cursor.Take();
    return value;
  }

  bool OnValue(ZORHostValue& ioValue);
  bool OnEnd();
  ZORHostSection Place(ZORHostFrame& ioParent, ZORHostValue& ioValue);
  ZORHostSection PlaceInObject(const ZORHostFrame& iParent, ZORHostValue& ioValue);
  ZORHostSection PlaceInColor(const ZORHostFrame& iParent, ZORHostValue& ioValue);
  ZORHostSection PlaceInPreferenceValues(const ZORHostFrame& iParent, const ZORHostValue& iValue);
  void Close(const ZORHostFrame& iFrame);

  // The JSON pointer of the current entry of each of the first iDepth open
  // arrays and objects: that of the current value for all of them.
  std::string Path(std::size_t iDepth) const;
  std::string PathOfCurrentValue() const { return Path(_Frames.size()); }
  std::string PathOfNextValue() const;

  // A fault of a value. The first fault, of the text or of a value, stops
  // the reading: a source that never ends is read no further.
  [[noreturn]] void Fault(std::size_t iOffset, const std::string& iPath, const std::string& iMessage) {
    throw _Source.ErrorAt(iOffset, iPath, iMessage);
  }
  [[noreturn]] void Fault(const ZORHostValue& iValue, const std::string& iMessage) {
    Fault(iValue.Offset, PathOfCurrentValue(), iMessage);
  }
  // A fault of the innermost open array or object as a whole.
  [[noreturn]] void FaultOfContainer(const std::string& iMessage) {
    // The last frame is left out of the path, because its Key or Count names an entry inside the
    // container. For a style in the third object, the four frames give "/objects/2/style" from the
    // first three; the fourth would add the style's own field.
    Fault(_Frames.back().Offset, Path(_Frames.size() - 1), iMessage);
  }
  // iFrame must be the innermost open frame, since the fault is placed at _Frames.back(). Close
  // meets this because OnEnd calls it before the frame is popped. iField must be an index of the
  // section's field list, which supplies the name in the message.
  void RequireField(const ZORHostFrame& iFrame, int iField) {
    if (!iFrame.Has(iField))
      FaultOfContainer(std::string("missing field ") + ZORHostQuoted(FieldsOf(iFrame.Where).Names[iField]));
  }

  // Returns iSection unchanged when the type fits, so that Place can check a container and name
  // its section in one return. iType has to be Object or Array: the message calls anything but
  // Object an array.
  ZORHostSection Expect(const ZORHostValue& iValue, ZORHostValue::Type iType, ZORHostSection iSection) {
    if (iValue.What == iType) return iSection;
    Fault(iValue, std::string(iType == ZORHostValue::Object ? "expected an object" : "expected an array") + ", got " +
                      Describe(iValue));
    return ZORHostSection::Skipped;
  }
  bool ReadString(ZORHostValue& ioValue, std::string& oText) {
    if (ioValue.What != ZORHostValue::String) {
      Fault(ioValue, "expected a string, got " + Describe(ioValue));
      return false;
    }
    // Takes the parser's string instead of copying it. The value's own text is spent from here on,
    // so later messages have to quote oText. An empty string is accepted; ReadName is the reader
    // that refuses it.
    oText = std::move(*ioValue.pString);
    return true;
  }
  // Used where an object, a colour or a context gets its name or key and where a style refers to
  // one. Since it refuses the empty string, an object that closes has a name that is not empty,
  // which is why the scene checks can read an empty Parent as a top object.
  bool ReadName(ZORHostValue& ioValue, std::string& oName) {
    if (!ReadString(ioValue, oName)) return false;
    if (oName.empty()) Fault(ioValue, "a name must not be empty");
    return !oName.empty();
  }
  bool ReadBool(const ZORHostValue& iValue, bool& oValue) {
    if (iValue.What != ZORHostValue::Boolean) {
      Fault(iValue, "expected true or false, got " + Describe(iValue));
      return false;
    }
    oValue = iValue.BooleanValue;
    return true;
  }
  // An integer that fits an int; iWhat names it in the message.
  bool ReadInt(const ZORHostValue& iValue, const std::string& iWhat, int& oValue);
  template <class TEnum>
  bool ReadChoice(ZORHostValue& ioValue, std::initializer_list<std::pair<const char*, TEnum>> iChoices, TEnum& oChoice);
  bool ReadKnownName(ZORHostValue& ioValue, const std::vector<std::string>& iKnown, const char* iWhat,
                     const char* iKnownWhat, std::string& oName);

  ZORHostColor& CurrentColor();
  std::vector<int>& CurrentViewModes();

  const ZORHostSceneSource& _Source;
  ZORHostScene& _Scene;
  ZORHostScenePositions& _Positions;
  ZORHostJsonTokenCursor _Cursor;
  // The open containers, outermost first. A reference to a frame is good only until OnValue pushes
  // the next one, as the vector may move its elements.
  std::vector<ZORHostFrame> _Frames;
};

std::string ZORHostSceneHandler::Path(std::size_t iDepth) const {
  std::string path;
  for (std::size_t depth = 0; depth < iDepth; ++depth) {
    const ZORHostFrame& frame = _Frames[depth];
    // Count already includes the current entry, so its index is Count - 1. For an array without
    // entries yet this would wrap around; callers therefore ask for an array's own frame only
    // after OnValue has counted an entry in it.
    path = frame.IsArray ? ZORHostPointerChild(path, frame.Count - 1) : ZORHostPointerChild(path, frame.Key);
  }
  return path.empty() ? "/" : path;
}

// For a value that the parser refused before it raised an event. An open array has not counted it,
// so its index is Count and not Count - 1: after [1, 2 the next value is entry 2. In an object,
// key() has already set the name.
std::string ZORHostSceneHandler::PathOfNextValue() const {
  if (_Frames.empty()) return "/";
  // Path(0) answers "/" for the root, and adding a child to that would give a doubled slash. With
  // a single open frame the pointer therefore starts from the empty string.
  std::string path = _Frames.size() > 1 ? Path(_Frames.size() - 1) : "";
  const ZORHostFrame& frame = _Frames.back();
  return frame.IsArray ? ZORHostPointerChild(path, frame.Count) : ZORHostPointerChild(path, frame.Key);
}

bool ZORHostSceneHandler::key(ZORHostJson::string_t& ioKey) {
  // Taken before anything can throw, so that both a repeated and an unknown field are reported at
  // the key itself and not at its value.
  std::size_t offset = _Cursor.Take();
  ZORHostFrame& frame = _Frames.back();
  // In an object, keys are counted and not values. OnValue adds to Count for arrays only, so a
  // field counts once; the check for exactly one colour in a style depends on that.
  ++frame.Count;
  ZORHostFieldList fields = FieldsOf(frame.Where);
  int field = fields.Find(ioKey);
  bool repeated = false;
  if (field >= 0) {
    // Read before the bit is set in the next line; the other way round, each field would look
    // repeated.
    repeated = frame.Has(field);
    frame.Given |= 1u << field;
  } else {
    if (!frame.pOtherKeys) frame.pOtherKeys = std::make_unique<std::unordered_set<std::string>>();
    repeated = !frame.pOtherKeys->insert(ioKey).second;
  }
  frame.Field = field;
  // The key is moved only after the lookup and the insertion above have used it, and before the
  // faults below, whose path and message read frame.Key.
  frame.Key = std::move(ioKey);
  // The JSON text allows a field twice; a scene does not, as only one of
  // the two would count.
  if (repeated)
    throw _Source.ErrorAt(offset, PathOfCurrentValue(), "field " + ZORHostQuoted(frame.Key) + " is given twice");
  if (fields.Names && field < 0) {
    // A misspelt field would otherwise be ignored without a word.
    std::string known;
    for (std::size_t index = 0; index < fields.Count; ++index)
      known += (index ? ", " : "") + std::string(fields.Names[index]);
    Fault(offset, PathOfCurrentValue(), "unknown field " + ZORHostQuoted(frame.Key) + " (known fields: " + known + ")");
  } else if (frame.Where == ZORHostSection::Preferences && frame.Key.empty()) {
    Fault(offset, PathOfCurrentValue(), "a preference name must not be empty");
  } else if (frame.Where == ZORHostSection::CadAttributes && frame.Key.empty()) {
    Fault(offset, PathOfCurrentValue(), "an attribute name must not be empty");
  }
  return true;
}

bool ZORHostSceneHandler::OnValue(ZORHostValue& ioValue) {
  // Checked before the new frame is pushed, so exactly ZORHostSceneNestingLimit containers may be
  // open at once and the next one throws. This bounds _Frames whatever the text holds, including
  // containers whose contents are not stored.
  if (ioValue.IsContainer() && _Frames.size() >= static_cast<std::size_t>(ZORHostSceneNestingLimit))
    throw _Source.ErrorAt(
        ioValue.Offset, "",
        "arrays and objects nest deeper than " + std::to_string(ZORHostSceneNestingLimit) + " levels");
  ZORHostSection opened = ZORHostSection::Skipped;
  if (_Frames.empty()) {
    opened = Expect(ioValue, ZORHostValue::Object, ZORHostSection::Root);
  } else {
    ZORHostFrame& parent = _Frames.back();
    // Must come before Place: the colour components and preference values use Count - 1 as their
    // index, and the path of a fault in this entry needs it too.
    if (parent.IsArray) ++parent.Count;
    opened = Place(parent, ioValue);
  }
  if (ioValue.IsContainer()) {
    // The frame is pushed only after Place has accepted the value. While Place runs,
    // _Frames.back() is still the parent, and a fault gets the path of the container as an entry
    // of that parent. The reference to the parent is not used past this point.
    ZORHostFrame frame;
    frame.Where = opened;
    frame.IsArray = ioValue.What == ZORHostValue::Array;
    frame.Offset = ioValue.Offset;
    _Frames.push_back(std::move(frame));
  }
  return true;
}

bool ZORHostSceneHandler::OnEnd() {
  // The offset of the closing bracket is not needed, but its token has to be taken to keep the
  // cursor in step with the parser.
  _Cursor.Take();
  // Close runs while the frame is still on the stack, since its faults take both their offset and
  // their path from there.
  Close(_Frames.back());
  _Frames.pop_back();
  return true;
}

// Sets oValue only when it returns; anything else throws. 2147483647 is accepted, 2147483648 is
// reported as not fitting, and 2.0 is reported as no integer although its value is whole, because
// the text decides.
bool ZORHostSceneHandler::ReadInt(const ZORHostValue& iValue, const std::string& iWhat, int& oValue) {
  switch (iValue.What) {
    case ZORHostValue::Integer:
      if (iValue.IntegerValue >= INT_MIN && iValue.IntegerValue <= INT_MAX) {
        oValue = static_cast<int>(iValue.IntegerValue);
        return true;
      }
      Fault(iValue, iWhat + " " + std::to_string(iValue.IntegerValue) + " does not fit an int");
      return false;
    case ZORHostValue::Unsigned:
      // INT_MAX is widened to the unsigned type for the comparison. Casting the value to int first
      // would let a large number wrap into the accepted range.
      if (iValue.UnsignedValue <= static_cast<std::uint64_t>(INT_MAX)) {
        oValue = static_cast<int>(iValue.UnsignedValue);
        return true;
      }
      Fault(iValue, iWhat + " " + std::to_string(iValue.UnsignedValue) + " does not fit an int");
      return false;
    case ZORHostValue::Float:
      // An integer too large for 64 bits reaches here as a double.
      if (IsIntegerText(*iValue.pNumberText)) {
        Fault(iValue, iWhat + " " + ZORHostShownNumber(*iValue.pNumberText) + " does not fit an int");
        return false;
      }
      // A number with a fraction or an exponent gets the same message as a value of another type:
      // "mode is not an integer: got the number 1.5".
      [[fallthrough]];
    default:
      Fault(iValue, iWhat + " is not an integer: got " + Describe(iValue));
      return false;
  }
}

template <class TEnum>
bool ZORHostSceneHandler::ReadChoice(ZORHostValue& ioValue,
                                     std::initializer_list<std::pair<const char*, TEnum>> iChoices, TEnum& oChoice) {
  std::string text;
  if (!ReadString(ioValue, text)) return false;
  std::string names;
  // Compares and collects the names in one pass, so the list is complete only when no choice
  // matched, which is the one case that uses it. The comparison is exact, including upper and
  // lower case.
  for (const auto& choice : iChoices) {
    if (text == choice.first) {
      oChoice = choice.second;
      return true;
    }
    names += (names.empty() ? "" : ", ") + ZORHostQuoted(choice.first);
  }
  Fault(ioValue, "expected one of " + names + ", got " + ZORHostQuoted(text));
  return false;
}

bool ZORHostSceneHandler::ReadKnownName(ZORHostValue& ioValue, const std::vector<std::string>& iKnown,
                                        const char* iWhat, const char* iKnownWhat, std::string& oName) {
  if (!ReadString(ioValue, oName)) return false;
  // oName is already overwritten when the name proves unknown, but the fault below throws, so a
  // caller that continues holds a known name.
  if (std::find(iKnown.begin(), iKnown.end(), oName) != iKnown.end()) return true;
  std::string names;
  for (const std::string& name : iKnown) names += (names.empty() ? "" : ", ") + ZORHostQuoted(name);
  Fault(ioValue,
        std::string("unknown ") + iWhat + " " + ZORHostQuoted(oName) + " (known " + iKnownWhat + ": " + names + ")");
  return false;
}

// The colour and view modes of the colour entry that holds the current
// array: a BI, openness or refinement colour.
ZORHostColor& ZORHostSceneHandler::CurrentColor() {
  // While a component is placed, its Rgba array is the innermost frame and the owner of the colour
  // is the one below it, hence size() - 2. Each owner was appended to its list when it opened, so
  // back() is the right entry. Must not be called from any other section.
  switch (_Frames[_Frames.size() - 2].Where) {
    case ZORHostSection::Cad:
      return _Scene.Objects.back().Cad->Color;
    case ZORHostSection::BIColor:
      return _Scene.BIColors.back().Color;
    case ZORHostSection::OpennessColor:
      return _Scene.OpennessContexts.back().Colors.back().Color;
    default:
      return _Scene.RefinementColors.back().Color;
  }
}

std::vector<int>& ZORHostSceneHandler::CurrentViewModes() {
  // The same step down the stack as in CurrentColor: the innermost frame is the ViewModes array.
  // What is not a BI colour is an openness colour here, as no other section opens that array.
  if (_Frames[_Frames.size() - 2].Where == ZORHostSection::BIColor) return _Scene.BIColors.back().ViewModes;
  return _Scene.OpennessContexts.back().Colors.back().ViewModes;
}

// Puts a value where its section says, and answers the section of an array
// or object that it opens (Skipped for any other value).
ZORHostSection ZORHostSceneHandler::Place(ZORHostFrame& ioParent, ZORHostValue& ioValue) {
  using Section = ZORHostSection;
  using Type = ZORHostValue;
  const std::size_t offset = ioValue.Offset;
  switch (ioParent.Where) {
    case Section::Root:
      // The field is one of the cases below, since key() has thrown for an unknown one before its
      // value arrives. The same holds for the other sections with fixed fields.
      switch (ioParent.Field) {
        case kRootName:
          ReadString(ioValue, _Scene.Name);
          return Section::Skipped;
        case kRootSession:
          return Expect(ioValue, Type::Object, Section::Session);
        case kRootWindow:
          return Expect(ioValue, Type::Object, Section::Window);
        case kRootFilter:
          return Expect(ioValue, Type::Object, Section::Filter);
        case kRootObjects:
          return Expect(ioValue, Type::Array, Section::Objects);
        case kRootBIColors:
          return Expect(ioValue, Type::Array, Section::BIColors);
        case kRootOpennessContexts:
          return Expect(ioValue, Type::Array, Section::OpennessContexts);
        case kRootPreferences:
          return Expect(ioValue, Type::Object, Section::Preferences);
        case kRootRefinementColors:
          return Expect(ioValue, Type::Array, Section::RefinementColors);
        case kRootSelection:
          return Expect(ioValue, Type::Array, Section::Selection);
        case kRootHighlighted:
          return Expect(ioValue, Type::Array, Section::Highlighted);
      }
      return Section::Skipped;

    case Section::Session:
      switch (ioParent.Field) {
        case kSessionWorkshop:
          // null, like a missing field, is a session without one.
          if (ioValue.What != Type::Null) _Scene.HasWorkshop = ReadString(ioValue, _Scene.Workshop);
          return Section::Skipped;
        case kSessionWorkbench:
          if (ioValue.What != Type::Null) _Scene.HasWorkbench = ReadString(ioValue, _Scene.Workbench);
          return Section::Skipped;
        case kSessionOnline:
          ReadBool(ioValue, _Scene.Online);
          return Section::Skipped;
        case kSessionOnlineReadings:
          return Expect(ioValue, Type::Array, Section::OnlineReadings);
      }
      return Section::Skipped;

    case Section::OnlineReadings: {
      bool reading = false;
      if (ReadBool(ioValue, reading)) _Scene.OnlineReadings.push_back(reading);
      return Section::Skipped;
    }

    case Section::Window:
      switch (ioParent.Field) {
        case kWindowName:
          ReadString(ioValue, _Scene.Window.Name);
          break;
        case kWindowStyleNotifications:
          ReadBool(ioValue, _Scene.Window.StyleNotifications);
          break;
        case kWindowCompassViewer:
          ReadBool(ioValue, _Scene.Window.CompassViewer);
          break;
      }
      return Section::Skipped;

    case Section::Filter:
      switch (ioParent.Field) {
        case kFilterInterface:
          ReadKnownName(ioValue, ZORHostInterfaceNames(), "interface", "interfaces", _Scene.Filter.Interface);
          break;
        case kFilterMode:
          ReadInt(ioValue, "mode", _Scene.Filter.Mode);
          break;
        case kFilterNavRepInstanceFirst:
          ReadBool(ioValue, _Scene.Filter.NavRepInstanceFirst);
          break;
        case kFilterClassId:
          // An identifier that no object has would only show later, as a
          // refused call.
          ReadKnownName(ioValue, ZORHostClassIdNames(), "class", "classes", _Scene.Filter.ClassId);
          break;
      }
      return Section::Skipped;

    case Section::Objects:
      if (ioValue.What != Type::Object) return Expect(ioValue, Type::Object, Section::Object);
      // Appending may move the objects read before, so nothing keeps a reference into the scene
      // from one event to the next; the code reaches the current entry through back() each time.
      // The position lists get one entry per object here, so they stay parallel to _Scene.Objects.
      _Scene.Objects.emplace_back();
      // The offset of the opening brace stands in until the name is read, and likewise for the
      // style below. PlaceInObject and the Style section replace them with the offsets of the
      // values.
      _Positions.ObjectNames.push_back(offset);
      _Positions.ObjectStyles.push_back(offset);
      _Positions.KindGiven.push_back(false);
      // Children offsets of all objects lie in one flat list, and this is where the object's own
      // begin. With 2, 0 and 1 children the starts are 0, 2 and 2, so the only child of the third
      // object is entry 2 + 0. This works because objects do not nest and a field cannot be given
      // twice.
      _Positions.ChildrenStarts.push_back(_Positions.Children.size());
      return Section::Object;

    case Section::Object:
      return PlaceInObject(ioParent, ioValue);

    case Section::Children:
      // The name is not looked up here, because the object it names may come later in the text.
      // ZORCheckHostScene resolves it once the whole scene is read.
      if (ReadString(ioValue, _Scene.Objects.back().Children.emplace_back())) _Positions.Children.push_back(offset);
      return Section::Skipped;

    case Section::NavigationTexts:
      ReadString(ioValue, _Scene.Objects.back().NavigationTexts.emplace_back());
      return Section::Skipped;

    case Section::Style: {
      ZORHostStyleChoice& style = _Scene.Objects.back().Style;
      if (!ReadName(ioValue, style.Name)) return Section::Skipped;
      // Indexed by the field's number, so the order must follow kStyleBI, kStyleOpenness,
      // kStyleRefinement. A style with two fields overwrites the first choice here, and Close then
      // refuses it by its count.
      const ZORHostStyleChoice::Group groups[] = {ZORHostStyleChoice::BI, ZORHostStyleChoice::Openness,
                                                  ZORHostStyleChoice::Refinement};
      style.What = groups[ioParent.Field];
      _Positions.ObjectStyles.back() = offset;
      return Section::Skipped;
    }

    case Section::Cad: {
      // The optional has a value at this point: PlaceInObject creates it when it meets the "cad"
      // object, before the frame of this section is opened.
      ZORHostCadFacts& cad = *_Scene.Objects.back().Cad;
      switch (ioParent.Field) {
        case kCadPath:
          ReadString(ioValue, cad.Path);
          return Section::Skipped;
        case kCadProduct:
          ReadString(ioValue, cad.Product);
          return Section::Skipped;
        case kCadColor:
          cad.HasColor = ioValue.What == Type::Array;
          return Expect(ioValue, Type::Array, Section::Rgba);
        case kCadLayers:
          return Expect(ioValue, Type::Array, Section::CadLayers);
        case kCadAttributes:
          return Expect(ioValue, Type::Object, Section::CadAttributes);
      }
      return Section::Skipped;
    }

    case Section::CadLayers:
      ReadString(ioValue, _Scene.Objects.back().Cad->Layers.emplace_back());
      return Section::Skipped;

    case Section::CadAttributes: {
      ZORHostCadAttribute& attribute = _Scene.Objects.back().Cad->Attributes.emplace_back();
      // Copied and not moved, as the frame still needs its Key for the path if the value proves
      // not to be a string.
      attribute.Name = ioParent.Key;
      ReadString(ioValue, attribute.Value);
      return Section::Skipped;
    }

    case Section::BIColors:
      if (ioValue.What != Type::Object) return Expect(ioValue, Type::Object, Section::BIColor);
      // The view modes of a colour that gives no "viewModes". PlaceInColor empties the list when
      // the field is there, so a given list replaces these four and does not extend them; an empty
      // one leaves the colour without view modes.
      _Scene.BIColors.emplace_back().ViewModes = {0, 1, 2, 3};
      _Positions.BIColorKeys.push_back(offset);
      return Section::BIColor;

    case Section::BIColor:
    case Section::OpennessColor:
    case Section::RefinementColor:
      return PlaceInColor(ioParent, ioValue);

    case Section::Rgba: {
      // Count was raised before this call, so the first component has index 0. For [1, 2, 3, 4, 5]
      // the last has index 4 and is not stored; Close then refuses the array with the count 5.
      std::size_t index = ioParent.Count - 1;
      // Components beyond the fourth are only counted.
      if (index >= 4) return Section::Skipped;
      int component = 0;
      if (ReadInt(ioValue, std::string("colour component (") + kComponentNames[index] + ")", component))
        CurrentColor().*kComponents[index] = component;
      return Section::Skipped;
    }

    case Section::ViewModes: {
      int viewMode = 0;
      if (!ReadInt(ioValue, "view mode", viewMode)) return Section::Skipped;
      // Holds only the modes given so far, as the defaults were cleared when the array opened.
      // Without that, the first mode from 0 to 3 would be reported as listed twice.
      std::vector<int>& viewModes = CurrentViewModes();
      if (viewMode < 0 || viewMode > 4)
        Fault(ioValue, "view mode " + std::to_string(viewMode) + " is not from 0 to 4");
      else if (std::find(viewModes.begin(), viewModes.end(), viewMode) != viewModes.end())
        Fault(ioValue, "view mode " + std::to_string(viewMode) + " is listed twice");
      else
        viewModes.push_back(viewMode);
      return Section::Skipped;
    }

    case Section::OpennessContexts:
      if (ioValue.What != Type::Object) return Expect(ioValue, Type::Object, Section::OpennessContext);
      _Scene.OpennessContexts.emplace_back();
      _Positions.OpennessContextNames.push_back(offset);
      // The start of this context's colours in the flat list of colour offsets, as ChildrenStarts
      // is for children. It is recorded even for a context without colours, which keeps the list
      // parallel to the contexts.
      _Positions.OpennessColorStarts.push_back(_Positions.OpennessColorNames.size());
      return Section::OpennessContext;

    case Section::OpennessContext:
      if (ioParent.Field == kOpennessContextName) {
        if (ReadName(ioValue, _Scene.OpennessContexts.back().Name)) _Positions.OpennessContextNames.back() = offset;
        return Section::Skipped;
      }
      return Expect(ioValue, Type::Array, Section::OpennessColors);

    case Section::OpennessColors:
      if (ioValue.What != Type::Object) return Expect(ioValue, Type::Object, Section::OpennessColor);
      _Scene.OpennessContexts.back().Colors.emplace_back().ViewModes = {0, 1, 2, 3};
      _Positions.OpennessColorNames.push_back(offset);
      return Section::OpennessColor;

    case Section::Preferences:
      if (ioValue.What != Type::Array) return Expect(ioValue, Type::Array, Section::PreferenceValues);
      // The type is checked first, so an entry is added only for an array. The values are written
      // into it by index, and Close makes sure that there were four. Two entries cannot share a
      // name, because key() refuses a repeated one.
      _Scene.Preferences.emplace_back().Name = ioParent.Key;
      return Section::PreferenceValues;

    case Section::PreferenceValues:
      return PlaceInPreferenceValues(ioParent, ioValue);

    case Section::RefinementColors:
      if (ioValue.What != Type::Object) return Expect(ioValue, Type::Object, Section::RefinementColor);
      _Scene.RefinementColors.emplace_back();
      _Positions.RefinementColorNames.push_back(offset);
      return Section::RefinementColor;

    case Section::Selection:
      if (ioValue.What != Type::Array) return Expect(ioValue, Type::Array, Section::SelectionPath);
      _Scene.Selection.emplace_back();
      // Recorded before any step of the path is read: the offset of step s of path p is
      // SelectionSteps[SelectionStarts[p] + s], which is how the selection check finds it.
      _Positions.SelectionStarts.push_back(_Positions.SelectionSteps.size());
      return Section::SelectionPath;

    case Section::SelectionPath:
      if (ReadString(ioValue, _Scene.Selection.back().emplace_back())) _Positions.SelectionSteps.push_back(offset);
      return Section::Skipped;

    case Section::Highlighted:
      if (ReadString(ioValue, _Scene.Highlighted.emplace_back())) _Positions.Highlighted.push_back(offset);
      return Section::Skipped;

    // Reached inside an array or object that stands beyond the fourth entry of a colour or a
    // preference. Its contents are walked without being stored, until the end of the outer array
    // reports the count.
    case Section::Skipped:
      return Section::Skipped;
  }
  return Section::Skipped;
}

ZORHostSection ZORHostSceneHandler::PlaceInObject(const ZORHostFrame& iParent, ZORHostValue& ioValue) {
  ZORHostSceneObject& object = _Scene.Objects.back();
  switch (iParent.Field) {
    case kObjectName:
      // Moves the blame from the object's opening brace to the name, so that a name described
      // twice is reported at the second name.
      if (ReadName(ioValue, object.Name)) _Positions.ObjectNames.back() = ioValue.Offset;
      break;
    case kObjectKind:
      ReadChoice<ZORHostObjectKind>(ioValue,
                                    {{"product", ZORHostObjectKind::Product},
                                     {"assembly", ZORHostObjectKind::Assembly},
                                     {"part", ZORHostObjectKind::Part}},
                                    object.Kind);
      // Tells the scene checks to keep this kind. For an object without the field they derive one
      // from the structure, which is known only after all children have been linked.
      _Positions.KindGiven.back() = true;
      break;
    case kObjectChildren:
      return Expect(ioValue, ZORHostValue::Array, ZORHostSection::Children);
    case kObjectVisu:
      ReadChoice<ZORHostVisuKind>(
          ioValue, {{"none", ZORHostVisuKind::None}, {"rep", ZORHostVisuKind::Rep}, {"bag", ZORHostVisuKind::BagRep}},
          object.Visu);
      break;
    case kObjectCompass3D:
      ReadBool(ioValue, object.Compass3D);
      break;
    case kObjectGhosted:
      ReadBool(ioValue, object.Ghosted);
      // Written through _Frames.back() because iParent, the same frame, is const here. Close needs
      // the offset if "compass3D" turns out to be false.
      _Frames.back().BlameOffset = ioValue.Offset;
      break;
    case kObjectNavRepInstance:
      ReadBool(ioValue, object.NavRepInstance);
      break;
    case kObjectUITreeNode:
      ReadBool(ioValue, object.UITreeNode);
      break;
    case kObjectCompass2DRep:
      ReadBool(ioValue, object.Compass2DRep);
      break;
    case kObjectModelEvents:
      ReadBool(ioValue, object.ModelEvents);
      break;
    case kObjectNavigationTexts:
      // Even an empty list makes the object answer the navigation
      // interface.
      object.HasNavigation = ioValue.What == ZORHostValue::Array;
      return Expect(ioValue, ZORHostValue::Array, ZORHostSection::NavigationTexts);
    case kObjectStyle:
      return Expect(ioValue, ZORHostValue::Object, ZORHostSection::Style);
    case kObjectCad:
      // Created only for an object value, and before the section opens, as the Cad section and
      // those nested in it dereference it without a test. An empty "cad" object still gives the
      // scene object its CAD facts.
      if (ioValue.What == ZORHostValue::Object) object.Cad.emplace();
      return Expect(ioValue, ZORHostValue::Object, ZORHostSection::Cad);
  }
  return ZORHostSection::Skipped;
}

// The fields of BI, openness and refinement colours, which share the
// colour's name (or key), its components and its view modes.
ZORHostSection ZORHostSceneHandler::PlaceInColor(const ZORHostFrame& iParent, ZORHostValue& ioValue) {
  switch (iParent.Where) {
    case ZORHostSection::BIColor:
      switch (iParent.Field) {
        case kBIColorKey:
          if (ReadName(ioValue, _Scene.BIColors.back().Key)) _Positions.BIColorKeys.back() = ioValue.Offset;
          return ZORHostSection::Skipped;
        case kBIColorRgba:
          return Expect(ioValue, ZORHostValue::Array, ZORHostSection::Rgba);
        case kBIColorViewModes:
          // Drops the default modes before the first entry arrives. Close has no requirement for
          // this array, so it may end empty.
          if (ioValue.What == ZORHostValue::Array) _Scene.BIColors.back().ViewModes.clear();
          return Expect(ioValue, ZORHostValue::Array, ZORHostSection::ViewModes);
        case kBIColorColorFails:
          ReadBool(ioValue, _Scene.BIColors.back().ColorFails);
          return ZORHostSection::Skipped;
      }
      break;
    case ZORHostSection::OpennessColor:
      switch (iParent.Field) {
        case kOpennessColorName:
          if (ReadName(ioValue, _Scene.OpennessContexts.back().Colors.back().Name))
            _Positions.OpennessColorNames.back() = ioValue.Offset;
          return ZORHostSection::Skipped;
        case kOpennessColorRgba:
          return Expect(ioValue, ZORHostValue::Array, ZORHostSection::Rgba);
        case kOpennessColorViewModes:
          if (ioValue.What == ZORHostValue::Array) _Scene.OpennessContexts.back().Colors.back().ViewModes.clear();
          return Expect(ioValue, ZORHostValue::Array, ZORHostSection::ViewModes);
      }
      break;
    default:
      if (iParent.Field == kRefinementColorName) {
        if (ReadName(ioValue, _Scene.RefinementColors.back().Name))
          _Positions.RefinementColorNames.back() = ioValue.Offset;
        return ZORHostSection::Skipped;
      }
      // Besides the name, "rgba" is the only field of a refinement colour, so anything that gets
      // here is its components.
      return Expect(ioValue, ZORHostValue::Array, ZORHostSection::Rgba);
  }
  return ZORHostSection::Skipped;
}

ZORHostSection ZORHostSceneHandler::PlaceInPreferenceValues(const ZORHostFrame& iParent, const ZORHostValue& iValue) {
  std::size_t index = iParent.Count - 1;
  // Values beyond the fourth are only counted.
  if (index >= 4) return ZORHostSection::Skipped;
  const char* const kRange = " is not from 0 to 4294967295";
  switch (iValue.What) {
    case ZORHostValue::Unsigned:
      // The largest accepted value is 4294967295; 4294967296 gets the range message. kRange spells
      // out the same limit and has to change along with it.
      if (iValue.UnsignedValue <= UINT32_MAX) {
        _Scene.Preferences.back().Values[index] = static_cast<unsigned int>(iValue.UnsignedValue);
        break;
      }
      Fault(iValue, "preference value " + std::to_string(iValue.UnsignedValue) + kRange);
      break;
    case ZORHostValue::Integer:
      // An Integer was written with a minus sign, so it is refused without a comparison.
      Fault(iValue, "preference value " + std::to_string(iValue.IntegerValue) + kRange);
      break;
    case ZORHostValue::Float:
      // A whole number beyond 64 bits, such as 18446744073709551616, is out of range and not of
      // the wrong type, so it gets the range message with its digits from the text. 0.5 falls
      // through to the other message.
      if (IsIntegerText(*iValue.pNumberText)) {
        Fault(iValue, "preference value " + ZORHostShownNumber(*iValue.pNumberText) + kRange);
        break;
      }
      [[fallthrough]];
    default:
      Fault(iValue, "preference value is not an integer: got " + Describe(iValue));
      break;
  }
  return ZORHostSection::Skipped;
}

// The checks of an array or object that need all of it.
void ZORHostSceneHandler::Close(const ZORHostFrame& iFrame) {
  switch (iFrame.Where) {
    case ZORHostSection::Object: {
      RequireField(iFrame, kObjectName);
      // The test waits for the end of the object because "ghosted" and "compass3D" may come in
      // either order. The path in the fault is built by hand: the frame's Key is the last field
      // read, which need not be "ghosted".
      ZORHostSceneObject& object = _Scene.Objects.back();
      // Only an object with the compass 3D interface can say it is ghosted.
      if (object.Ghosted && iFrame.Has(kObjectCompass3D) && !object.Compass3D)
        Fault(iFrame.BlameOffset, ZORHostPointerChild(Path(_Frames.size() - 1), "ghosted"),
              "a ghosted object answers the compass 3D interface: \"compass3D\" is false");
      // Reached with "compass3D" true or not given. In the second case being ghosted switches the
      // interface on, so a ghosted object in the scene has it in either case.
      if (object.Ghosted) object.Compass3D = true;
      break;
    }
    case ZORHostSection::Style:
      // Refuses both {} and a style that names two groups. Unknown fields have been refused by
      // key() already, so Count is the number of known ones.
      if (iFrame.Count != 1)
        FaultOfContainer("a style names exactly one colour: \"bi\", \"openness\" or \"refinement\", got " +
                         std::to_string(iFrame.Count) + " fields");
      break;
    case ZORHostSection::BIColor:
      // "viewModes" and "colorFails" are not required: the modes have their defaults from the
      // opening of the entry, and the flag keeps the value a new entry starts with.
      RequireField(iFrame, kBIColorKey);
      RequireField(iFrame, kBIColorRgba);
      break;
    case ZORHostSection::OpennessContext:
      // "colors" may be missing; the context then simply has none.
      RequireField(iFrame, kOpennessContextName);
      break;
    case ZORHostSection::OpennessColor:
      RequireField(iFrame, kOpennessColorName);
      RequireField(iFrame, kOpennessColorRgba);
      break;
    case ZORHostSection::RefinementColor:
      RequireField(iFrame, kRefinementColorName);
      RequireField(iFrame, kRefinementColorRgba);
      break;
    case ZORHostSection::Rgba:
      if (iFrame.Count != 4)
        FaultOfContainer("expected 4 colour components (red, green, blue, transparency), got " +
                         std::to_string(iFrame.Count));
      break;
    case ZORHostSection::PreferenceValues:
      if (iFrame.Count != 4)
        FaultOfContainer("expected 4 values (red, green, blue, transparency), got " + std::to_string(iFrame.Count));
      break;
    case ZORHostSection::SelectionPath:
      // The scene checks walk the steps of a path and would find nothing to report in an empty
      // one. An empty "selection" list, by contrast, is accepted.
      if (iFrame.Count == 0) FaultOfContainer("a selection path names at least one object");
      // A scene holds as many paths and lists as it has parts: each keeps
      // the room of its entries alone, not what its growth left over.
      _Scene.Selection.back().shrink_to_fit();
      break;
    case ZORHostSection::Children:
      _Scene.Objects.back().Children.shrink_to_fit();
      break;
    case ZORHostSection::Objects:
      // May move all objects to a new block. This is allowed here because the views on their names
      // are first made by ZORCheckHostScene, after the reading has ended.
      _Scene.Objects.shrink_to_fit();
      break;
    case ZORHostSection::Selection:
      _Scene.Selection.shrink_to_fit();
      break;
    case ZORHostSection::Highlighted:
      _Scene.Highlighted.shrink_to_fit();
      break;
    // The root, session, window, filter and CAD facts require no field: what the text leaves out
    // keeps the value that the scene already had.
    default:
      break;
  }
}

bool ZORHostSceneHandler::parse_error(std::size_t iPosition, const std::string& iLastToken,
                                      const ZORHostJson::exception& iError) {
  // The parser reports such a number as an error and not as a value, so no event has taken its
  // token: the cursor's next token is the number itself, and its path is that of the next value.
  // The other errors are faults of the syntax and go on to the lines below.
  if (dynamic_cast<const ZORHostJson::out_of_range*>(&iError)) {
    // A number beyond the range of a double; the parser stands past it.
    throw _Source.ErrorAt(_Cursor.Next(), PathOfNextValue(), "number " + ZORHostShownNumber(iLastToken) + " is out of range");
  }
  std::pair<std::size_t, std::string> fault = ZORHostJsonSyntaxFault(_Source.GetText(), iPosition, iError);
  throw _Source.ErrorAt(fault.first, "", fault.second);
}

void ZORHostSceneHandler::Finish() {
  // The parser takes a NUL byte for the end of the text: anything after
  // the scene is one.
  std::size_t rest = _Cursor.Next();
  if (rest < _Source.GetText().size())
    throw _Source.ErrorAt(rest, "", "syntax error while parsing value - unexpected NUL byte; expected end of input");
}

}  // namespace

void ZORReadHostSceneValues(ZORHostSceneText& ioText, const ZORHostSceneSource& iSource, ZORHostScene& oScene,
                            ZORHostScenePositions& oPositions) {
  ZORHostSceneHandler handler(iSource, oScene, oPositions);
  // The result is not looked at, since each fault throws, parse errors included. The true asks the
  // parser to refuse anything that follows the scene, and the false makes comments in the text a
  // syntax error.
  ZORHostJson::sax_parse(ioText.begin(), ioText.end(), &handler, ZORHostJson::input_format_t::json, true, false);
  // Has to follow the parse, as it judges by where the cursor has come to. Only when it returns
  // are the scene and the positions complete and ready for ZORCheckHostScene.
  handler.Finish();
}
