// ZORHostJsonNode.h
//
// A JSON document of nodes for ZORHostWriteJson: values at hand, arrays and
// objects of nodes at hand, and arrays whose entries are made only when the
// writer comes to them, one at a time, so that a large document need not be
// built to be written:
//
//   ZORHostJsonNode objects = ZORHostJsonNode::Array(results.Objects.size(), [&](std::size_t iEntry) {
//     return ObjectJson(results.Objects[iEntry]);
//   });
//   ZORHostWriteJson(ZORHostJsonNode::Record({{"objects", objects}}), std::cout);
//
// The text is ZORHostFormatJson's for the same document (it is written
// through ZORHostJsonStream), and an array's entries are each asked for
// once. Unlike a document of the JSON library, whose containers allocate
// while they are destroyed, a node made of scalars and nodes gives its
// memory back without asking for more: a writer that runs out of memory can
// unwind through it.
#ifndef ZORHostJsonNode_H
#define ZORHostJsonNode_H

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/ZORHostJsonFormat.h"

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
  const ZORHostJson& GetValue() const { return _Value; }
  const std::vector<ZORHostJsonNode>& GetEntries() const { return _Entries; }
  const Members& GetMembers() const { return _Members; }
  std::size_t GetCount() const { return _Count; }
  // The entry at iIndex of a lazy array, made now.
  ZORHostJsonNode MakeEntry(std::size_t iIndex) const { return _Entry(iIndex); }

 private:
  ZORHostJsonNode() = default;

  Kind _Kind = Value;
  ZORHostJson _Value;
  std::vector<ZORHostJsonNode> _Entries;
  Members _Members;
  std::size_t _Count = 0;
  EntrySource _Entry;
};

// Writes the document, followed by a new line, into ioOut.
void ZORHostWriteJson(const ZORHostJsonNode& iDocument, std::ostream& ioOut, int iLineWidth = 120);

#endif
