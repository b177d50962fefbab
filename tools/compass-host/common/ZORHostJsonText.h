// ZORHostJsonText.h
//
// Pieces that the readers of JSON texts share (the scene reader, the rules
// reader): a cursor that follows the tokens of the text beside the JSON
// library's SAX parser, so that each value's first byte is known, the JSON
// pointers of entries, and the host's wording of the parser's syntax faults.
//
//   ZORHostJsonTokenCursor cursor(text);
//   std::size_t offset = cursor.Take();              // in each SAX event
//   auto [where, message] = ZORHostJsonSyntaxFault(text, position, error);   // in parse_error
//
// The cursor lends the text: it must outlive the cursor.
#ifndef ZORHostJsonText_H
#define ZORHostJsonText_H

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "common/ZORHostJsonFormat.h"

// The tokens of the text, followed beside the parser. Each event of the
// parser stands for the next token of the text, separators (',' and ':')
// aside, so that taking one token per event gives the offset of each
// value's first byte. The parser has checked every token that it reports:
// the scan only needs to find where each one ends.
class ZORHostJsonTokenCursor {
 public:
  explicit ZORHostJsonTokenCursor(const std::string& iText) : _Text(iText) {
    // The parser skips a byte-order mark.
    if (_Text.compare(0, 3, "\xEF\xBB\xBF") == 0) _Position = 3;
  }

  // The offset of the next token (the size of the text at its end).
  std::size_t Next() {
    while (_Position < _Text.size() && IsSeparator(_Text[_Position])) ++_Position;
    return _Position;
  }

  // One past the last byte of the token taken last.
  std::size_t End() const { return _Position; }

  // Takes the next token; answers the offset of its first byte.
  std::size_t Take() {
    std::size_t start = Next();
    if (start >= _Text.size()) return start;
    std::size_t end = start + 1;
    if (_Text[start] == '"') {
      while (end < _Text.size() && _Text[end] != '"') end += _Text[end] == '\\' ? 2 : 1;
      ++end;
    } else if (!IsBracket(_Text[start])) {
      // A number or a literal: up to the next separator, bracket or quote.
      while (end < _Text.size() && !IsSeparator(_Text[end]) && !IsBracket(_Text[end]) && _Text[end] != '"') ++end;
    }
    _Position = std::min(end, _Text.size());
    return start;
  }

 private:
  static bool IsSeparator(char iByte) {
    return iByte == ' ' || iByte == '\t' || iByte == '\n' || iByte == '\r' || iByte == ',' || iByte == ':';
  }
  static bool IsBracket(char iByte) { return iByte == '{' || iByte == '}' || iByte == '[' || iByte == ']'; }

  const std::string& _Text;
  std::size_t _Position = 0;
};

// "/objects" + "/" + "3": the JSON pointer of an entry, with "~" and "/" of
// a field name escaped as a pointer requires.
std::string ZORHostPointerChild(const std::string& iPath, const std::string& iKey);
std::string ZORHostPointerChild(const std::string& iPath, std::size_t iIndex);

// A number as a message shows it: a long one is cut.
std::string ZORHostShownNumber(const std::string& iText);

// The offset and the message of a syntax fault that the parser reports at
// iPosition (one past the byte at fault): the parser's own words without its
// prefix and the bytes it last read, a NUL byte named as such, and a byte
// that starts no UTF-8 character named as the cause.
std::pair<std::size_t, std::string> ZORHostJsonSyntaxFault(const std::string& iText, std::size_t iPosition,
                                                           const ZORHostJson::exception& iError);

#endif
