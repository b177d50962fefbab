// One-line, terminal-safe text and its width on a terminal (see ZORHostText.h).
#include "ZORHostText.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {
const char kHexDigits[] = "0123456789abcdef";

// Takes an unsigned byte so that both halves index kHexDigits from 0 to 15: 0x1b becomes \x1b.
void AppendByteEscape(std::string& ioText, unsigned char iByte) {
  ioText += "\\x";
  ioText += kHexDigits[iByte >> 4];
  ioText += kHexDigits[iByte & 0xF];
}

// Length of the well-formed UTF-8 sequence that starts at iText[iStart], or
// 0 when the bytes there are not one (overlong forms, surrogates and code
// points above U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view iText, std::size_t iStart) {
  // Reads without a bounds check: iStart must lie inside the text, and the later bytes are read
  // after the length test below.
  const auto byte = [&](std::size_t iOffset) { return static_cast<unsigned char>(iText[iStart + iOffset]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // Bounds of the second byte, narrowed for four leads: E0 and F0 start higher to rule out
  // overlong forms, ED ends lower to rule out surrogates, and F4 ends lower to stay within
  // U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (iStart + length > iText.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t offset = 2; offset < length; ++offset)
    if (byte(offset) < 0x80 || byte(offset) > 0xBF) return 0;
  return length;
}
}  // namespace

// A backslash in the input passes through as it is, so the result is meant for display and cannot
// be turned back with certainty.
std::string ZORHostEscapeControls(std::string_view iText) {
  std::string escaped;
  escaped.reserve(iText.size());
  for (std::size_t position = 0; position < iText.size();) {
    const unsigned char byte = static_cast<unsigned char>(iText[position]);
    if (byte < 0x80) {
      if (byte == '\n')
        escaped += "\\n";
      else if (byte == '\r')
        escaped += "\\r";
      else if (byte == '\t')
        escaped += "\\t";
      else if (byte < 0x20 || byte == 0x7F)
        AppendByteEscape(escaped, byte);
      else
        escaped += static_cast<char>(byte);
      ++position;
      continue;
    }
    // A bad byte is escaped alone and the next one is looked at afresh, so that a good character
    // after it is kept: the bytes E2 41 become \xe2A.
    const std::size_t length = Utf8SequenceLength(iText, position);
    if (length == 0) {
      AppendByteEscape(escaped, byte);
      ++position;
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(iText[position + 1]) < 0xA0) {
      // U+0080 to U+009F: the C1 controls, which some terminals obey.
      const unsigned char codePoint = static_cast<unsigned char>(iText[position + 1]);
      escaped += "\\u00";
      escaped += kHexDigits[codePoint >> 4];
      escaped += kHexDigits[codePoint & 0xF];
      position += 2;
    } else {
      escaped.append(iText.substr(position, length));
      position += length;
    }
  }
  return escaped;
}

namespace {
// A byte that did not decode arrives as -1 and counts as one column. For the rest utf8proc
// decides: 2 for wide characters, 0 for combining ones.
std::size_t ColumnsOf(int iCodePoint) {
  if (iCodePoint < 0) return 1;
  return static_cast<std::size_t>(std::max(0, utf8proc_charwidth(iCodePoint)));
}
}  // namespace

std::size_t ZORHostDisplayWidth(std::string_view iText) {
  std::size_t width = 0;
  for (std::size_t position = 0; position < iText.size();) {
    auto [codePoint, length] = ZORHostDecodeCharacter(iText, position);
    width += ColumnsOf(codePoint);
    position += length;
  }
  return width;
}

std::string ZORHostFitToWidth(std::string_view iText, std::size_t iWidth) {
  if (ZORHostDisplayWidth(iText) <= iWidth) return std::string(iText);
  // There is no column even for the ellipsis; leaving here also keeps iWidth - 1 below from
  // wrapping round.
  if (iWidth == 0) return std::string();
  // Keep whole characters while they leave a column for the ellipsis; a
  // zero-width character after the last kept one belongs to it.
  std::size_t width = 0;
  std::size_t kept = 0;
  for (std::size_t position = 0; position < iText.size();) {
    auto [codePoint, length] = ZORHostDecodeCharacter(iText, position);
    std::size_t columns = ColumnsOf(codePoint);
    // With three characters of two columns and a width of 5, two are kept and the ellipsis fills
    // the fifth column. With a width of 4 the second one no longer fits into 3, so the result
    // takes 3 columns: it can be narrower than iWidth.
    if (columns > 0 && width + columns > iWidth - 1) break;
    width += columns;
    position += length;
    kept = position;
  }
  return std::string(iText.substr(0, kept)) + "\u2026";
}

// Answers the code point and its length in bytes. iStart must not lie past the end of iText.
std::pair<int, std::size_t> ZORHostDecodeCharacter(std::string_view iText, std::size_t iStart) {
  utf8proc_int32_t codePoint = -1;
  utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(iText.data() + iStart),
                                             static_cast<utf8proc_ssize_t>(iText.size() - iStart), &codePoint);
  // The length of 1 moves the callers' loops past a bad byte; with 0 they would not end.
  if (length <= 0) return {-1, 1};
  return {codePoint, static_cast<std::size_t>(length)};
}
