// JSON text for people and scripts, from a document or written as it is
// made (see ZORHostJsonFormat.h).
#include "common/ZORHostJsonFormat.h"

#include <charconv>
#include <sstream>

namespace {

// Text that JSON takes between quotes as it is: printable ASCII without
// quote or backslash. Most names and every word of the host's own are such.
bool IsPlain(const std::string& iText) {
  for (char character : iText)
    if (character < 0x20 || character > 0x7E || character == '"' || character == '\\') return false;
  return true;
}

std::string Quoted(const std::string& iText) {
  std::string text;
  text.reserve(iText.size() + 2);
  text += '"';
  text += iText;
  text += '"';
  return text;
}

template <typename Number>
std::string NumberText(Number iNumber) {
  char text[24];
  auto [pEnd, error] = std::to_chars(text, text + sizeof text, iNumber);
  return std::string(text, pEnd);
}

// The JSON library writes what needs escaping. Invalid UTF-8 is replaced
// rather than thrown at: the host's own texts are valid, and a text from
// elsewhere should never stop the output.
std::string Scalar(const ZORHostJson& iValue) {
  switch (iValue.type()) {
    case ZORHostJson::value_t::null:
      return "null";
    case ZORHostJson::value_t::boolean:
      return iValue.get<bool>() ? "true" : "false";
    case ZORHostJson::value_t::number_integer:
      return NumberText(iValue.get<ZORHostJson::number_integer_t>());
    case ZORHostJson::value_t::number_unsigned:
      return NumberText(iValue.get<ZORHostJson::number_unsigned_t>());
    case ZORHostJson::value_t::string:
      if (IsPlain(iValue.get_ref<const std::string&>())) return Quoted(iValue.get_ref<const std::string&>());
      break;
    default:
      break;
  }
  return iValue.dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
}

std::string Key(const std::string& iKey) {
  return IsPlain(iKey) ? Quoted(iKey) : ZORHostJson(iKey).dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
}

// The lengths of Scalar and Key, without making the text where that is
// easy: the formatter measures far more than it writes.
std::size_t ScalarLength(const ZORHostJson& iValue) {
  if (iValue.is_string() && IsPlain(iValue.get_ref<const std::string&>()))
    return iValue.get_ref<const std::string&>().size() + 2;
  return Scalar(iValue).size();
}

std::size_t KeyLength(const std::string& iKey) { return IsPlain(iKey) ? iKey.size() + 2 : Key(iKey).size(); }

// Collects the text and hands it to the stream in large pieces.
class ZORHostJsonText {
 public:
  explicit ZORHostJsonText(std::ostream& ioOut) : _Out(ioOut) {}
  ~ZORHostJsonText() { Flush(); }
  ZORHostJsonText(const ZORHostJsonText&) = delete;
  ZORHostJsonText& operator=(const ZORHostJsonText&) = delete;

  ZORHostJsonText& operator+=(const std::string& iText) {
    _Buffer += iText;
    if (_Buffer.size() >= kFlushSize) Flush();
    return *this;
  }
  ZORHostJsonText& operator+=(char iCharacter) {
    _Buffer += iCharacter;
    return *this;
  }
  void Blanks(std::size_t iCount) { _Buffer.append(iCount, ' '); }
  void Flush() {
    _Out.write(_Buffer.data(), static_cast<std::streamsize>(_Buffer.size()));
    _Buffer.clear();
  }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  std::ostream& _Out;
  std::string _Buffer;
};

// The JSON of one value, whether at hand or made on demand; the formatting
// below sees values only through this, so that both kinds give the same
// text.
class ZORHostJsonView {
 public:
  explicit ZORHostJsonView(const ZORHostJson& iValue) : _pValue(&iValue) {}
  explicit ZORHostJsonView(const ZORHostJsonNode& iNode)
      : _pValue(iNode.GetKind() == ZORHostJsonNode::Value ? &iNode.GetValue() : nullptr), _pNode(&iNode) {}

  bool IsObject() const { return _pValue ? _pValue->is_object() : _pNode->IsObject(); }
  bool IsContainer() const { return _pValue ? _pValue->is_object() || _pValue->is_array() : true; }
  bool IsEmpty() const { return _pValue ? _pValue->empty() : _pNode->GetCount() == 0; }
  const ZORHostJson* GetScalar() const { return _pValue; }

  // Calls iVisit(key, view) for each member in order (the key is empty for
  // array entries) while it answers true.
  template <typename Visit>
  void ForEach(Visit iVisit) const {
    static const std::string _NoKey;
    if (_pValue) {
      if (_pValue->is_object()) {
        for (auto field = _pValue->begin(); field != _pValue->end(); ++field)
          if (!iVisit(field.key(), ZORHostJsonView(field.value()))) return;
      } else {
        for (const ZORHostJson& entry : *_pValue)
          if (!iVisit(_NoKey, ZORHostJsonView(entry))) return;
      }
      return;
    }
    bool object = _pNode->IsObject();
    for (std::size_t index = 0; index < _pNode->GetCount(); ++index) {
      const std::string& key = object ? _pNode->GetKey(index) : _NoKey;
      if (const ZORHostJsonNode* pMember = _pNode->Find(index)) {
        if (!iVisit(key, ZORHostJsonView(*pMember))) return;
      } else {
        ZORHostJsonNode member = _pNode->Get(index);
        if (!iVisit(key, ZORHostJsonView(member))) return;
      }
    }
  }

 private:
  const ZORHostJson* _pValue = nullptr;
  const ZORHostJsonNode* _pNode = nullptr;
};

// The length of the one-line form, counted no further than just past
// iLimit, so that a large value is not written out only to be measured.
std::size_t CompactLength(const ZORHostJsonView& iValue, std::size_t iLimit) {
  if (!iValue.IsContainer()) return ScalarLength(*iValue.GetScalar());
  bool object = iValue.IsObject();
  std::size_t length = 2;
  bool first = true;
  iValue.ForEach([&](const std::string& iKey, const ZORHostJsonView& iMember) {
    if (length > iLimit) return false;
    length += (first ? 0 : 2) + (object ? KeyLength(iKey) + 2 : 0) + CompactLength(iMember, iLimit - length);
    first = false;
    return true;
  });
  return length;
}

void WriteCompact(const ZORHostJsonView& iValue, ZORHostJsonText& ioText) {
  if (!iValue.IsContainer()) {
    ioText += Scalar(*iValue.GetScalar());
    return;
  }
  bool object = iValue.IsObject();
  ioText += object ? '{' : '[';
  bool first = true;
  iValue.ForEach([&](const std::string& iKey, const ZORHostJsonView& iMember) {
    if (!first) ioText += ", ";
    first = false;
    if (object) {
      ioText += Key(iKey);
      ioText += ": ";
    }
    WriteCompact(iMember, ioText);
    return true;
  });
  ioText += object ? '}' : ']';
}

// iColumn: where the value starts on its line.
void Write(const ZORHostJsonView& iValue, int iIndent, int iColumn, int iLineWidth, ZORHostJsonText& ioText) {
  std::size_t room = iLineWidth > iColumn ? static_cast<std::size_t>(iLineWidth - iColumn) : 0;
  if (!iValue.IsContainer() || iValue.IsEmpty() || CompactLength(iValue, room) <= room) {
    WriteCompact(iValue, ioText);
    return;
  }
  bool object = iValue.IsObject();
  ioText += object ? "{\n" : "[\n";
  bool first = true;
  iValue.ForEach([&](const std::string& iKey, const ZORHostJsonView& iMember) {
    if (!first) ioText += ",\n";
    first = false;
    ioText.Blanks(static_cast<std::size_t>(iIndent + 2));
    int column = iIndent + 2;
    if (object) {
      std::string key = Key(iKey);
      key += ": ";
      ioText += key;
      column += static_cast<int>(key.size());
    }
    Write(iMember, iIndent + 2, column, iLineWidth, ioText);
    return true;
  });
  ioText += '\n';
  ioText.Blanks(static_cast<std::size_t>(iIndent));
  ioText += object ? '}' : ']';
}

// The whole document and the line that ends it.
void WriteDocument(const ZORHostJsonView& iDocument, std::ostream& ioOut, int iLineWidth) {
  ZORHostJsonText text(ioOut);
  Write(iDocument, 0, 0, iLineWidth, text);
  text += '\n';
}

}  // namespace

ZORHostJsonNode ZORHostJsonNode::List(std::vector<ZORHostJsonNode> iEntries) {
  ZORHostJsonNode node;
  node._Kind = ListOfNodes;
  node._Entries = std::move(iEntries);
  return node;
}

ZORHostJsonNode ZORHostJsonNode::Record(Members iMembers) {
  ZORHostJsonNode node;
  node._Kind = RecordOfNodes;
  node._Members = std::move(iMembers);
  return node;
}

ZORHostJsonNode ZORHostJsonNode::Array(std::size_t iCount, EntrySource iEntry) {
  ZORHostJsonNode node;
  node._Kind = LazyArray;
  node._Count = iCount;
  node._Entry = std::move(iEntry);
  return node;
}

std::size_t ZORHostJsonNode::GetCount() const {
  switch (_Kind) {
    case ListOfNodes:
      return _Entries.size();
    case RecordOfNodes:
      return _Members.size();
    case LazyArray:
      return _Count;
    case Value:
      break;
  }
  return _Value.size();
}

ZORHostJsonNode ZORHostJsonNode::Get(std::size_t iIndex) const {
  if (const ZORHostJsonNode* pMember = Find(iIndex)) return *pMember;
  return _Entry(iIndex);
}

const ZORHostJsonNode* ZORHostJsonNode::Find(std::size_t iIndex) const {
  if (_Kind == ListOfNodes) return &_Entries[iIndex];
  if (_Kind == RecordOfNodes) return &_Members[iIndex].second;
  return nullptr;
}

const std::string& ZORHostJsonNode::GetKey(std::size_t iIndex) const { return _Members[iIndex].first; }

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth) {
  std::ostringstream out;
  WriteDocument(ZORHostJsonView(iDocument), out, iLineWidth);
  return out.str();
}

void ZORHostWriteJson(const ZORHostJsonNode& iDocument, std::ostream& ioOut, int iLineWidth) {
  WriteDocument(ZORHostJsonView(iDocument), ioOut, iLineWidth);
}
