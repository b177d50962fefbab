// ZORHostJsonFormat.h
//
// Writes JSON for people as well as for scripts: two-space indentation, and
// every object or array that fits within the line width on one line, so
// that a colour reads [255, 128, 0, 10] and a short record keeps to one line.
//
//   std::string text = ZORHostFormatJson(document);   // ends with a new line
//
// A large document need not be built to be written: a ZORHostJsonNode
// array can make its entries only when the writer comes to them, one at a
// time, and the text goes straight to a stream:
//
//   ZORHostJsonNode objects = ZORHostJsonNode::Array(results.Objects.size(), [&](std::size_t iEntry) {
//     return ObjectJson(results.Objects[iEntry]);
//   });
//   ZORHostWriteJson(ZORHostJsonNode::Record({{"objects", objects}}), std::cout);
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

// A JSON value for ZORHostWriteJson: a value at hand, an array or object of
// nodes at hand, or an array whose entries are made on demand. An array may
// be asked for its entries more than once (to see whether it fits on one
// line, then to write it), so its function must give the same entry each
// time. Unlike a document of the JSON library, whose
// containers allocate while they are destroyed, a node made of scalars and
// nodes gives its memory back without asking for more: a writer that runs
// out of memory can unwind through it.
class ZORHostJsonNode {
 public:
  typedef std::function<ZORHostJsonNode(std::size_t iEntry)> EntrySource;
  typedef std::vector<std::pair<std::string, ZORHostJsonNode>> Members;

  ZORHostJsonNode(ZORHostJson iValue) : _Value(std::move(iValue)) {}  // NOLINT: a value is a node

  static ZORHostJsonNode List(std::vector<ZORHostJsonNode> iEntries);
  static ZORHostJsonNode Record(Members iMembers);
  static ZORHostJsonNode Array(std::size_t iCount, EntrySource iEntry);

  enum Kind { Value, ListOfNodes, RecordOfNodes, LazyArray };
  Kind GetKind() const { return _Kind; }
  bool IsObject() const { return _Kind == RecordOfNodes; }
  const ZORHostJson& GetValue() const { return _Value; }
  std::size_t GetCount() const;
  // The entry or field at iIndex; the key of a field.
  ZORHostJsonNode Get(std::size_t iIndex) const;
  const ZORHostJsonNode* Find(std::size_t iIndex) const;
  const std::string& GetKey(std::size_t iIndex) const;

 private:
  ZORHostJsonNode() = default;

  Kind _Kind = Value;
  ZORHostJson _Value;
  std::vector<ZORHostJsonNode> _Entries;
  Members _Members;
  std::size_t _Count = 0;
  EntrySource _Entry;
};

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth = 120);

// Writes the document, followed by a new line, into ioOut.
void ZORHostWriteJson(const ZORHostJsonNode& iDocument, std::ostream& ioOut, int iLineWidth = 120);

#endif
