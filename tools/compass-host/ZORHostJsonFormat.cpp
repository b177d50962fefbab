/*
 * Lays out a JSON value as text, choosing for each container between one line and one entry per
 * line. Write starts at the document, measures a container with CompactLength against the space
 * left on its line, and either hands it to AppendCompact or opens it and calls itself for each
 * child two columns further in. CompactLength and AppendCompact must agree on brackets and
 * separators, since one predicts the length of what the other appends.
 */
#include "ZORHostJsonFormat.h"

namespace {

// Invalid UTF-8 is replaced rather than thrown at: the host's own texts are
// valid, and a text from elsewhere should never stop the output.
std::string Scalar(const ZORHostJson& iValue) {
  return iValue.dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
}

// Going through a JSON string value gives the key its quotes, its escapes and the same UTF-8
// replacement as any other text.
std::string Key(const std::string& iKey) { return Scalar(ZORHostJson(iKey)); }

// The length of the one-line form, counted no further than just past
// iLimit, so that a large value is not written out only to be measured.
std::size_t CompactLength(const ZORHostJson& iValue, std::size_t iLimit) {
  if (!iValue.is_object() && !iValue.is_array()) return Scalar(iValue).size();
  // The 2 stands for the brackets; each later entry adds 2 for comma and blank, and a field 2 more
  // for colon and blank. [255, 128, 0, 10] counts 2 + 3 + 5 + 3 + 4 = 17.
  std::size_t length = 2;
  bool first = true;
  if (iValue.is_object()) {
    // The loop condition holds length at or below iLimit inside the body, so the unsigned iLimit -
    // length cannot wrap round.
    for (auto field = iValue.begin(); field != iValue.end() && length <= iLimit; ++field) {
      length += (first ? 0 : 2) + Key(field.key()).size() + 2 + CompactLength(field.value(), iLimit - length);
      first = false;
    }
  } else {
    for (auto entry = iValue.begin(); entry != iValue.end() && length <= iLimit; ++entry) {
      length += (first ? 0 : 2) + CompactLength(*entry, iLimit - length);
      first = false;
    }
  }
  return length;
}

void AppendCompact(const ZORHostJson& iValue, std::string& ioText) {
  if (iValue.is_object()) {
    ioText += '{';
    bool first = true;
    for (auto field = iValue.begin(); field != iValue.end(); ++field) {
      if (!first) ioText += ", ";
      first = false;
      ioText += Key(field.key());
      ioText += ": ";
      AppendCompact(field.value(), ioText);
    }
    ioText += '}';
  } else if (iValue.is_array()) {
    ioText += '[';
    bool first = true;
    for (const ZORHostJson& entry : iValue) {
      if (!first) ioText += ", ";
      first = false;
      AppendCompact(entry, ioText);
    }
    ioText += ']';
  } else {
    ioText += Scalar(iValue);
  }
}

void CloseLine(int iIndent, char iBracket, std::string& ioText) {
  ioText += '\n';
  ioText.append(static_cast<std::size_t>(iIndent), ' ');
  ioText += iBracket;
}

// iColumn: where the value starts on its line.
void Write(const ZORHostJson& iValue, int iIndent, int iColumn, int iLineWidth, std::string& ioText) {
  bool container = iValue.is_object() || iValue.is_array();
  // A column at or past the width gives room 0, which no filled container fits, as its brackets
  // alone count 2. Scalars and empty containers skip the test and stay on the line however long
  // they are.
  std::size_t room = iLineWidth > iColumn ? static_cast<std::size_t>(iLineWidth - iColumn) : 0;
  if (!container || iValue.empty() || CompactLength(iValue, room) <= room) {
    AppendCompact(iValue, ioText);
    return;
  }
  std::string inner(static_cast<std::size_t>(iIndent + 2), ' ');
  bool first = true;
  if (iValue.is_object()) {
    ioText += "{\n";
    for (auto field = iValue.begin(); field != iValue.end(); ++field) {
      if (!first) ioText += ",\n";
      first = false;
      std::string key = Key(field.key());
      key += ": ";
      ioText += inner;
      ioText += key;
      // The value starts after its key, so the bytes of the key use up part of the line width.
      Write(field.value(), iIndent + 2, iIndent + 2 + static_cast<int>(key.size()), iLineWidth, ioText);
    }
    CloseLine(iIndent, '}', ioText);
  } else {
    ioText += "[\n";
    for (const ZORHostJson& entry : iValue) {
      if (!first) ioText += ",\n";
      first = false;
      ioText += inner;
      Write(entry, iIndent + 2, iIndent + 2, iLineWidth, ioText);
    }
    CloseLine(iIndent, ']', ioText);
  }
}

}  // namespace

std::string ZORHostFormatJson(const ZORHostJson& iDocument, int iLineWidth) {
  std::string text;
  Write(iDocument, 0, 0, iLineWidth, text);
  return text + "\n";
}
