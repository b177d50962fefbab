// ZORHostJsonFormat.h
//
// Writes JSON for people as well as for scripts: two-space indentation, and
// every object or array that fits within the line width on one line, so
// that a colour reads [255, 128, 0, 10] and a short record keeps to one line.
//
//   std::string text = ZORHostFormatJson(document);   // ends with a new line
//
// A large document need not be built to be written: a ZORHostJsonNode
// stands for a value whose array entries or object fields are made only
// when the writer comes to them, one at a time, and the text goes straight
// to a stream:
//
//   ZORHostJsonNode objects = ZORHostJsonNode::Array(results.Objects.size(), [&](std::size_t iEntry) {
//     return ZORHostJsonNode(ObjectJson(results.Objects[iEntry]));
//   });
//   ZORHostWriteJson(ZORHostJsonNode::Object({{"objects", [&] { return objects; }}}), std::cout);
//
// Both give the same text for the same document, and the text parses back
// to it (keys keep their order). Text that is not valid UTF-8 is written
// with U+FFFD in place of the bad bytes.
#ifndef ZORHostJsonFormat_H
#define ZORHostJsonFormat_H

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

typedef nlohmann::ordered_json ZORHostJson;

// A JSON value for ZORHostWriteJson: a value at hand, or an array or object
// whose content is made on demand. A node may be asked for its content
// more than once (to see whether it fits on one line, then to write it),
// so the functions it holds must give the same content each time.
class ZORHostJsonNode {
 public:
  typedef std::function<ZORHostJsonNode(std::size_t iEntry)> EntrySource;
  typedef std::vector<std::pair<std::string, std::function<ZORHostJsonNode()>>> FieldSources;

  ZORHostJsonNode(ZORHostJson iValue) : _Value(std::move(iValue)) {}  // NOLINT: a value is a node

  static ZORHostJsonNode Array(std::size_t iCount, EntrySource iEntry);
  static ZORHostJsonNode Object(FieldSources iFields);

  enum Kind { Value, LazyArray, LazyObject };
  Kind GetKind() const { return _Kind; }
  const ZORHostJson& GetValue() const { return _Value; }
  std::size_t GetCount() const { return _Kind == LazyArray ? _Count : _Fields.size(); }
  ZORHostJsonNode GetEntry(std::size_t iEntry) const { return _Entry(iEntry); }
  const std::string& GetKey(std::size_t iField) const { return _Fields[iField].first; }
  ZORHostJsonNode GetField(std::size_t iField) const { return _Fields[iField].second(); }

 private:
  ZORHostJsonNode() = default;

  Kind _Kind = Value;
  ZORHostJson _Value;
  std::size_t _Count = 0;
  EntrySource _Entry;
  FieldSources _Fields;
};

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth = 120);

// Writes the document, followed by a new line, into ioOut.
void ZORHostWriteJson(const ZORHostJsonNode& iDocument, std::ostream& ioOut, int iLineWidth = 120);

#endif
