// A JSON document of nodes, written through the stream writer (see
// ZORHostJsonNode.h).
#include "common/ZORHostJsonNode.h"

#include "common/ZORHostJsonStream.h"

namespace {

// Walks a tree of nodes depth first and turns it into stream events, leaving layout and line
// breaks to the stream. A node's kind, set when it is made, decides which of its fields is read.
// Plain values pass on to a second walk over the JSON library's own types. Both walks recurse, so
// the call stack grows with the document's nesting.
void WriteValue(const ZORHostJson& iValue, ZORHostJsonStream& ioJson) {
  switch (iValue.type()) {
    case ZORHostJson::value_t::object:
      ioJson.BeginObject();
      for (auto field = iValue.begin(); field != iValue.end(); ++field) {
        ioJson.Key(field.key());
        WriteValue(field.value(), ioJson);
      }
      ioJson.End();
      return;
    case ZORHostJson::value_t::array:
      ioJson.BeginArray();
      for (const ZORHostJson& entry : iValue) WriteValue(entry, ioJson);
      ioJson.End();
      return;
    case ZORHostJson::value_t::string:
      ioJson.String(iValue.get_ref<const std::string&>());
      return;
    case ZORHostJson::value_t::boolean:
      ioJson.Bool(iValue.get<bool>());
      return;
    case ZORHostJson::value_t::number_integer:
      ioJson.Number(iValue.get<ZORHostJson::number_integer_t>());
      return;
    // Kept apart from the signed case because values above 9223372036854775807 do not fit a signed
    // 64-bit integer.
    case ZORHostJson::value_t::number_unsigned:
      ioJson.Number(iValue.get<ZORHostJson::number_unsigned_t>());
      return;
    case ZORHostJson::value_t::null:
      ioJson.Null();
      return;
    default:
      // Numbers with a fraction, written as the JSON library writes them.
      ioJson.Raw(iValue.dump());
  }
}

void WriteNode(const ZORHostJsonNode& iNode, ZORHostJsonStream& ioJson) {
  switch (iNode.GetKind()) {
    case ZORHostJsonNode::Value:
      WriteValue(iNode.GetValue(), ioJson);
      return;
    case ZORHostJsonNode::ListOfNodes:
      ioJson.BeginArray();
      for (const ZORHostJsonNode& entry : iNode.GetEntries()) WriteNode(entry, ioJson);
      ioJson.End();
      return;
    case ZORHostJsonNode::RecordOfNodes:
      ioJson.BeginObject();
      for (const auto& [key, member] : iNode.GetMembers()) {
        ioJson.Key(key);
        WriteNode(member, ioJson);
      }
      ioJson.End();
      return;
    case ZORHostJsonNode::LazyArray:
      ioJson.BeginArray();
      // Each entry is a temporary that is destroyed once written, before the next is made, so only
      // one entry per nesting level is alive.
      for (std::size_t index = 0; index < iNode.GetCount(); ++index) WriteNode(iNode.MakeEntry(index), ioJson);
      ioJson.End();
      return;
  }
}

}  // namespace

ZORHostJsonNode ZORHostJsonNode::List(std::vector<ZORHostJsonNode> iEntries) {
  ZORHostJsonNode node;
  node._Kind = ListOfNodes;
  node._Entries = std::move(iEntries);
  return node;
}

// Members keep the given order, and a key given twice is written twice, as nothing here merges
// them.
ZORHostJsonNode ZORHostJsonNode::Record(Members iMembers) {
  ZORHostJsonNode node;
  node._Kind = RecordOfNodes;
  node._Members = std::move(iMembers);
  return node;
}

// iEntry runs only during writing, so whatever it captures by reference must live until then. With
// a count of 0 it is never called.
ZORHostJsonNode ZORHostJsonNode::Array(std::size_t iCount, EntrySource iEntry) {
  ZORHostJsonNode node;
  node._Kind = LazyArray;
  node._Count = iCount;
  node._Entry = std::move(iEntry);
  return node;
}

void ZORHostWriteJson(const ZORHostJsonNode& iDocument, std::ostream& ioOut, int iLineWidth) {
  ZORHostJsonStream json(
      [&ioOut](std::string_view iText) { ioOut.write(iText.data(), static_cast<std::streamsize>(iText.size())); },
      iLineWidth);
  WriteNode(iDocument, json);
  // Text shorter than the stream's output piece is still in its buffer here, and would be lost
  // without this call.
  json.Finish();
}
