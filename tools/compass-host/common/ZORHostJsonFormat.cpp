// JSON text for people and scripts (see ZORHostJsonFormat.h).
#include "common/ZORHostJsonFormat.h"
#include "common/ZORHostJsonPlainBytes.h"

#include <charconv>
#include <cstring>

namespace {

// Text of plain bytes only. Most names and every word of the host's own
// are such.
bool IsPlain(std::string_view iText) {
  for (char character : iText)
    if (!kZORHostJsonPlainBytes.Plain[static_cast<unsigned char>(character)]) return false;
  return true;
}

template <typename Number>
void AppendNumber(std::string& ioText, Number iNumber) {
  char text[24];
  auto [pEnd, error] = std::to_chars(text, text + sizeof text, iNumber);
  ioText.append(text, pEnd);
}

// The JSON library writes what needs escaping. Invalid UTF-8 is replaced
// rather than thrown at: the host's own texts are valid, and a text from
// elsewhere should never stop the output.
void AppendScalar(std::string& ioText, const ZORHostJson& iValue) {
  switch (iValue.type()) {
    case ZORHostJson::value_t::null:
      ioText += "null";
      return;
    case ZORHostJson::value_t::boolean:
      ioText += iValue.get<bool>() ? "true" : "false";
      return;
    case ZORHostJson::value_t::number_integer:
      AppendNumber(ioText, iValue.get<ZORHostJson::number_integer_t>());
      return;
    case ZORHostJson::value_t::number_unsigned:
      AppendNumber(ioText, iValue.get<ZORHostJson::number_unsigned_t>());
      return;
    case ZORHostJson::value_t::string:
      ZORHostAppendJsonString(ioText, iValue.get_ref<const std::string&>());
      return;
    default:
      ioText += iValue.dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
  }
}

std::string ScalarText(const ZORHostJson& iValue) {
  std::string text;
  AppendScalar(text, iValue);
  return text;
}

std::string KeyText(const std::string& iKey) {
  std::string text;
  ZORHostAppendJsonString(text, iKey);
  return text;
}

bool IsContainer(const ZORHostJson& iValue) { return iValue.is_object() || iValue.is_array(); }

// The lengths of a key's and a scalar's text, without making the text where
// that is easy: the formatter measures far more than it writes.
std::size_t KeyLength(const std::string& iKey) { return IsPlain(iKey) ? iKey.size() + 2 : KeyText(iKey).size(); }

std::size_t ScalarLength(const ZORHostJson& iValue) {
  if (iValue.is_string() && IsPlain(iValue.get_ref<const std::string&>()))
    return iValue.get_ref<const std::string&>().size() + 2;
  return ScalarText(iValue).size();
}

// The length of the one-line form, counted no further than just past
// iLimit, so that a large value is not written out only to be measured.
std::size_t CompactLength(const ZORHostJson& iValue, std::size_t iLimit) {
  if (!IsContainer(iValue)) return ScalarLength(iValue);
  bool object = iValue.is_object();
  std::size_t length = 2;
  bool first = true;
  for (auto member = iValue.begin(); member != iValue.end() && length <= iLimit; ++member) {
    length += (first ? 0 : 2) + (object ? KeyLength(member.key()) + 2 : 0) +
              CompactLength(member.value(), iLimit - length);
    first = false;
  }
  return length;
}

void WriteCompact(const ZORHostJson& iValue, std::string& ioText) {
  if (!IsContainer(iValue)) {
    AppendScalar(ioText, iValue);
    return;
  }
  bool object = iValue.is_object();
  ioText += object ? '{' : '[';
  bool first = true;
  for (auto member = iValue.begin(); member != iValue.end(); ++member) {
    if (!first) ioText += ", ";
    first = false;
    if (object) {
      ioText += KeyText(member.key());
      ioText += ": ";
    }
    WriteCompact(member.value(), ioText);
  }
  ioText += object ? '}' : ']';
}

// iColumn: where the value starts on its line.
void Write(const ZORHostJson& iValue, int iIndent, int iColumn, int iLineWidth, std::string& ioText) {
  std::size_t room = iLineWidth > iColumn ? static_cast<std::size_t>(iLineWidth - iColumn) : 0;
  if (!IsContainer(iValue) || iValue.empty() || CompactLength(iValue, room) <= room) {
    WriteCompact(iValue, ioText);
    return;
  }
  bool object = iValue.is_object();
  ioText += object ? "{\n" : "[\n";
  bool first = true;
  for (auto member = iValue.begin(); member != iValue.end(); ++member) {
    if (!first) ioText += ",\n";
    first = false;
    ioText.append(static_cast<std::size_t>(iIndent + 2), ' ');
    int column = iIndent + 2;
    if (object) {
      std::string key = KeyText(member.key());
      key += ": ";
      ioText += key;
      column += static_cast<int>(key.size());
    }
    Write(member.value(), iIndent + 2, column, iLineWidth, ioText);
  }
  ioText += '\n';
  ioText.append(static_cast<std::size_t>(iIndent), ' ');
  ioText += object ? '}' : ']';
}

}  // namespace

void ZORHostAppendJsonString(std::string& ioJson, std::string_view iText) {
  if (IsPlain(iText)) {
    // One growth and one copy: the writers append millions of these.
    std::size_t start = ioJson.size();
    ioJson.resize(start + iText.size() + 2);
    char* pText = ioJson.data() + start;
    pText[0] = '"';
    std::memcpy(pText + 1, iText.data(), iText.size());
    pText[iText.size() + 1] = '"';
    return;
  }
  ioJson += ZORHostJson(std::string(iText)).dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
}

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth) {
  std::string text;
  Write(iDocument, 0, 0, iLineWidth, text);
  text += '\n';
  return text;
}
