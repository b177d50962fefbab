// One-line, terminal-safe text and its width on a terminal (see ZORHostText.h).
#include "common/ZORHostText.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {
// Walks text one UTF-8 character at a time to escape, cut, quote, measure or fit it. The walks
// step by the length that ZORHostDecodeCharacter answers, which is at least 1, so malformed input
// cannot stall them. ZORHostQuoted cuts before it escapes, so its limit counts characters of the
// input and not of the escapes, and ZORHostFitToWidth and ZORHostDisplayWidth share one rule for
// the columns of a character.
const char kHexDigits[] = "0123456789abcdef";

// The unsigned type keeps the shift in range: 0x9B gives 9 and b, where a negative signed char
// would index before the table.
void AppendByteEscape(std::string& ioText, unsigned char iByte) {
  ioText += "\\x";
  ioText += kHexDigits[iByte >> 4];
  ioText += kHexDigits[iByte & 0xF];
}
}  // namespace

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
    const auto [codePoint, length] = ZORHostDecodeCharacter(iText, position);
    // A malformed sequence is escaped byte by byte: E2 82 41 comes out as \xe2\x82A.
    if (codePoint < 0) {
      AppendByteEscape(escaped, byte);
    } else if (codePoint < 0xA0) {
      // U+0080 to U+009F: the C1 controls, which some terminals obey.
      escaped += "\\u00";
      escaped += kHexDigits[codePoint >> 4];
      escaped += kHexDigits[codePoint & 0xF];
    } else {
      escaped.append(iText.substr(position, length));
    }
    position += length;
  }
  return escaped;
}

// The kept part is a view into iText, whose bytes must outlive it.
std::pair<std::string_view, std::size_t> ZORHostCutCharacters(std::string_view iText, std::size_t iCharacters) {
  std::size_t position = 0;
  for (std::size_t kept = 0; kept < iCharacters && position < iText.size(); ++kept)
    position += ZORHostDecodeCharacter(iText, position).second;
  // The rest is counted, not kept: ASCII, as most of it is, counts a
  // character a byte, without decoding a megabyte of it.
  std::string_view rest = iText.substr(position);
  bool ascii = true;
  for (char byte : rest) ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
  std::size_t leftOut = ascii ? rest.size() : 0;
  for (std::size_t next = 0; !ascii && next < rest.size(); ++leftOut) next += ZORHostDecodeCharacter(rest, next).second;
  return {iText.substr(0, position), leftOut};
}

std::string ZORHostQuoted(std::string_view iText) {
  const auto [kept, leftOut] = ZORHostCutCharacters(iText, ZORHostQuotedLength);
  std::string quoted = "\"";
  // Quotes and backslashes are split off before the runs between them are escaped; escaping them
  // afterwards would double the backslashes of escapes such as \n. Both are ASCII, so no UTF-8
  // sequence is split.
  for (std::size_t start = 0; start < kept.size();) {
    std::size_t special = kept.find_first_of("\"\\", start);
    std::size_t end = special == std::string_view::npos ? kept.size() : special;
    quoted += ZORHostEscapeControls(kept.substr(start, end - start));
    if (special == std::string_view::npos) break;
    quoted += '\\';
    quoted += kept[special];
    start = special + 1;
  }
  if (leftOut == 0) return quoted + "\"";
  return quoted + "\u2026\" (" + std::to_string(leftOut) + " more character" + (leftOut == 1 ? "" : "s") + ")";
}

namespace {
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
  // Past this line iWidth - 1 cannot wrap around.
  if (iWidth == 0) return std::string();
  // Keep whole characters while they leave a column for the ellipsis; a
  // zero-width character after the last kept one belongs to it.
  std::size_t width = 0;
  std::size_t kept = 0;
  for (std::size_t position = 0; position < iText.size();) {
    auto [codePoint, length] = ZORHostDecodeCharacter(iText, position);
    std::size_t columns = ColumnsOf(codePoint);
    // At width 4, abcdef keeps abc; three wide characters keep just one, as two would take 4
    // columns where 3 are free, so the result may fall short of iWidth.
    if (columns > 0 && width + columns > iWidth - 1) break;
    width += columns;
    position += length;
    kept = position;
  }
  return std::string(iText.substr(0, kept)) + "\u2026";
}

std::pair<int, std::size_t> ZORHostDecodeCharacter(std::string_view iText, std::size_t iStart) {
  utf8proc_int32_t codePoint = -1;
  utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(iText.data() + iStart),
                                             static_cast<utf8proc_ssize_t>(iText.size() - iStart), &codePoint);
  // iStart must lie inside the text: at its end utf8proc reads nothing, and this answer would
  // still step one byte on.
  if (length <= 0) return {-1, 1};
  return {codePoint, static_cast<std::size_t>(length)};
}
