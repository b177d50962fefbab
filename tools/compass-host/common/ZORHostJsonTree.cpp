// A JSON text with the places of its values (see ZORHostJsonTree.h). A SAX
// pass beside a token cursor finds the places and the faults of the text;
// the document is then parsed from the same text.
#include "common/ZORHostJsonTree.h"

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/ZORHostJsonText.h"

namespace {

// Reads a JSON text twice: a SAX pass records where values stand, then a plain parse builds the
// document. In the first pass the parser calls this handler, which takes one token from its cursor
// per event and keeps a stack of open containers, so that a finished value can be filed under its
// JSON pointer. Faults of the text leave that pass as thrown errors with a line and a column.
// Later lookups and errors work from the recorded places and the kept text.
class ZORHostPlaceHandler {
 public:
  ZORHostPlaceHandler(const ZORHostJsonTree& iTree, const std::string& iText, int iNestingLimit,
                      std::unordered_map<std::string, ZORHostJsonTree::Span>& oSpans)
      : _Tree(iTree), _Text(iText), _NestingLimit(iNestingLimit), _Spans(oSpans), _Cursor(iText) {}

  bool null() { return Scalar(); }
  bool boolean(bool) { return Scalar(); }
  bool number_integer(ZORHostJson::number_integer_t) { return Scalar(); }
  bool number_unsigned(ZORHostJson::number_unsigned_t) { return Scalar(); }
  bool number_float(ZORHostJson::number_float_t, const ZORHostJson::string_t&) { return Scalar(); }
  bool string(ZORHostJson::string_t&) { return Scalar(); }
  bool binary(ZORHostJson::binary_t&) { return true; }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(ZORHostJson::string_t& ioKey) {
    std::size_t offset = _Cursor.Take();
    Frame& frame = _Frames.back();
    frame.Key = ioKey;
    frame.KeyStart = offset;
    // The parser accepts a repeated name, and the document would keep just one of the values; the
    // set stops the pass at the second name.
    if (!frame.Keys.insert(ioKey).second)
      throw Error(offset, ZORHostPointerChild(frame.Pointer, ioKey),
                  "field " + ZORHostJson(ioKey).dump() + " is given twice");
    return true;
  }
  bool parse_error(std::size_t iPosition, const std::string& iLastToken, const ZORHostJson::exception& iError) {
    // A number too large for a double gets no event, so the cursor still stands before it: in [1,
    // 1e999] Next answers 4.
    if (dynamic_cast<const ZORHostJson::out_of_range*>(&iError))
      throw Error(_Cursor.Next(), "", "number " + ZORHostShownNumber(iLastToken) + " is out of range");
    std::pair<std::size_t, std::string> fault = ZORHostJsonSyntaxFault(_Text, iPosition, iError);
    throw Error(fault.first, "", fault.second);
  }

 private:
  struct Frame {
    bool IsArray = false;
    std::string Pointer;
    std::size_t Start = 0;
    std::size_t KeyStart = 0;
    std::size_t Count = 0;
    std::string Key;
    std::unordered_set<std::string> Keys;
  };

  ZORHostInputError Error(std::size_t iOffset, const std::string& iPath, const std::string& iMessage) const {
    std::pair<int, int> place = ZORHostLineAndColumn(_Text, iOffset);
    return ZORHostInputError(_Tree.GetName(), place.first, place.second, iPath, iMessage);
  }

  // The pointer and the key's place of the value that starts now.
  std::pair<std::string, std::size_t> Next(std::size_t iStart) {
    if (_Frames.empty()) return {"", iStart};
    Frame& parent = _Frames.back();
    // Counting happens here, so Next must run exactly once per value: the third element of /rules
    // gets /rules/2.
    if (parent.IsArray) return {parent.Pointer + "/" + std::to_string(parent.Count++), iStart};
    return {ZORHostPointerChild(parent.Pointer, parent.Key), parent.KeyStart};
  }

  bool Scalar() {
    std::size_t start = _Cursor.Take();
    auto [pointer, keyStart] = Next(start);
    // End is read after Take, so the span is half-open: in {"a": 12}, /a runs from 6 to 8 with its
    // key at 1.
    _Spans[pointer] = ZORHostJsonTree::Span{start, _Cursor.End(), keyStart};
    return true;
  }
  bool Open(bool iIsArray) {
    std::size_t start = _Cursor.Take();
    // The frames are those already open, so with a limit of 64 the 64th level passes and the 65th
    // throws.
    if (_Frames.size() >= static_cast<std::size_t>(_NestingLimit))
      throw Error(start, "", "arrays and objects nest deeper than " + std::to_string(_NestingLimit) + " levels");
    // This must come before the push, while the back of the stack is still the parent.
    auto [pointer, keyStart] = Next(start);
    Frame frame;
    frame.IsArray = iIsArray;
    frame.Pointer = pointer;
    frame.Start = start;
    frame.KeyStart = keyStart;
    _Frames.push_back(std::move(frame));
    return true;
  }
  bool Close() {
    _Cursor.Take();
    Frame& frame = _Frames.back();
    _Spans[frame.Pointer] = ZORHostJsonTree::Span{frame.Start, _Cursor.End(), frame.KeyStart};
    _Frames.pop_back();
    return true;
  }

  const ZORHostJsonTree& _Tree;
  const std::string& _Text;
  int _NestingLimit;
  std::unordered_map<std::string, ZORHostJsonTree::Span>& _Spans;
  ZORHostJsonTokenCursor _Cursor;
  std::vector<Frame> _Frames;
};

}  // namespace

ZORHostJsonTree::ZORHostJsonTree(std::string iName, std::string iText, int iNestingLimit)
    : _Name(std::move(iName)), _Text(std::move(iText)) {
  ZORHostPlaceHandler handler(*this, _Text, iNestingLimit, _Spans);
  // Strict mode (true) faults anything after the root value, and comments are not skipped (false).
  // The result needs no check, since parse_error throws.
  ZORHostJson::sax_parse(_Text, &handler, ZORHostJson::input_format_t::json, true, false);
  _Root = ZORHostJson::parse(_Text);
}

// Names in the pointer must be escaped as ZORHostPointerChild does: field a/b is found as /a~1b.
// The result points into the tree and lives no longer than it.
const ZORHostJsonTree::Span* ZORHostJsonTree::Find(const std::string& iPointer) const {
  auto found = _Spans.find(iPointer == "/" ? "" : iPointer);
  return found == _Spans.end() ? nullptr : &found->second;
}

ZORHostInputError ZORHostJsonTree::ErrorAt(const std::string& iPointer, const std::string& iMessage,
                                           bool iAtKey) const {
  const Span* pSpan = Find(iPointer);
  // A pointer without a span is placed at the end of the text.
  std::size_t offset = pSpan ? (iAtKey ? pSpan->KeyStart : pSpan->Start) : _Text.size();
  std::pair<int, int> place = ZORHostLineAndColumn(_Text, offset);
  // An editor does not show a byte-order mark.
  if (place.first == 1 && place.second > 1 && _Text.compare(0, 3, "\xEF\xBB\xBF") == 0) --place.second;
  return ZORHostInputError(_Name, place.first, place.second, iPointer.empty() ? "/" : iPointer, iMessage);
}

std::string ZORHostDescribeJson(const ZORHostJson& iValue) {
  switch (iValue.type()) {
    case ZORHostJson::value_t::null:
      return "null";
    case ZORHostJson::value_t::boolean:
      return iValue.get<bool>() ? "true" : "false";
    case ZORHostJson::value_t::string:
      // By default dump throws on a string that is not valid UTF-8; replace puts U+FFFD there, so
      // describing a value cannot fail for that.
      return "the string " + iValue.dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
    case ZORHostJson::value_t::object:
      return "an object";
    case ZORHostJson::value_t::array:
      return "an array";
    default:
      return "the number " + iValue.dump();
  }
}
