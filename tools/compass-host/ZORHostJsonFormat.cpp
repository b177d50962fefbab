#include "ZORHostJsonFormat.h"

namespace {

std::string Compact(const ZORHostJson& iValue) {
  if (iValue.is_object()) {
    if (iValue.empty()) return "{}";
    std::string text = "{";
    bool first = true;
    for (auto field = iValue.begin(); field != iValue.end(); ++field) {
      text += (first ? "" : ", ") + ZORHostJson(field.key()).dump() + ": " + Compact(field.value());
      first = false;
    }
    return text + "}";
  }
  if (iValue.is_array()) {
    if (iValue.empty()) return "[]";
    std::string text = "[";
    bool first = true;
    for (const ZORHostJson& entry : iValue) {
      text += (first ? "" : ", ") + Compact(entry);
      first = false;
    }
    return text + "]";
  }
  // Invalid UTF-8 is replaced rather than thrown at: the host's own texts
  // are valid, and a library text should never stop the output.
  return iValue.dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
}

// iColumn: where the value starts on its line.
void Write(const ZORHostJson& iValue, int iIndent, int iColumn, int iLineWidth, std::string& ioText) {
  std::string compact = Compact(iValue);
  bool container = iValue.is_object() || iValue.is_array();
  if (!container || iValue.empty() || iColumn + static_cast<int>(compact.size()) <= iLineWidth) {
    ioText += compact;
    return;
  }
  std::string inner(static_cast<std::size_t>(iIndent + 2), ' ');
  bool first = true;
  if (iValue.is_object()) {
    ioText += "{\n";
    for (auto field = iValue.begin(); field != iValue.end(); ++field) {
      if (!first) ioText += ",\n";
      first = false;
      std::string key = ZORHostJson(field.key()).dump() + ": ";
      ioText += inner + key;
      Write(field.value(), iIndent + 2, iIndent + 2 + static_cast<int>(key.size()), iLineWidth, ioText);
    }
    ioText += "\n" + std::string(static_cast<std::size_t>(iIndent), ' ') + "}";
  } else {
    ioText += "[\n";
    for (const ZORHostJson& entry : iValue) {
      if (!first) ioText += ",\n";
      first = false;
      ioText += inner;
      Write(entry, iIndent + 2, iIndent + 2, iLineWidth, ioText);
    }
    ioText += "\n" + std::string(static_cast<std::size_t>(iIndent), ' ') + "]";
  }
}

}  // namespace

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth) {
  std::string text;
  Write(iDocument, 0, 0, iLineWidth, text);
  return text + "\n";
}
