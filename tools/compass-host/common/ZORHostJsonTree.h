// ZORHostJsonTree.h
//
// A small JSON text (a rules file) read whole, with the place of each of
// its values, so that a reader that walks the document can name the file,
// the line and the column of a value at fault:
//
//   ZORHostJsonTree tree("rules.json", text);          // throws ZORHostInputError
//   const ZORHostJson& rules = tree.GetRoot()["rules"];
//   throw tree.ErrorAt("/rules/2/match", "unknown field \"colour\"");
//
// The faults of the text are thrown as the scene reader words them: a
// syntax error, a field given twice, nesting deeper than the limit, a
// number beyond the range of a double. Places are kept per JSON pointer;
// the tree keeps its own copy of the name and the text. Time and memory are
// linear in the size of the text (times the depth, for the pointers).
#ifndef ZORHostJsonTree_H
#define ZORHostJsonTree_H

#include <cstddef>
#include <string>
#include <unordered_map>

#include "common/ZORHostInputError.h"
#include "common/ZORHostJsonFormat.h"

class ZORHostJsonTree {
 public:
  // Where a value stands: its first byte, one past its last, and for a
  // field the first byte of its name (else Start).
  struct Span {
    std::size_t Start = 0;
    std::size_t End = 0;
    std::size_t KeyStart = 0;
  };

  ZORHostJsonTree(std::string iName, std::string iText, int iNestingLimit = 64);

  const std::string& GetName() const { return _Name; }
  const std::string& GetText() const { return _Text; }
  const ZORHostJson& GetRoot() const { return _Root; }

  // The span of the value at iPointer ("" or "/" for the root); null when
  // there is none.
  const Span* Find(const std::string& iPointer) const;

  // The fault of the value at iPointer (of its field name when iAtKey).
  ZORHostInputError ErrorAt(const std::string& iPointer, const std::string& iMessage, bool iAtKey = false) const;

 private:
  std::string _Name;
  std::string _Text;
  ZORHostJson _Root;
  std::unordered_map<std::string, Span> _Spans;
};

// How a value shows in a message: "an object", "the string \"x\"", "the number 3".
std::string ZORHostDescribeJson(const ZORHostJson& iValue);

#endif
