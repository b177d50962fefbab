// Text cut to a readable length (see ZORHostTextCut.h).
#include "common/ZORHostTextCut.h"

#include "common/ZORHostText.h"

std::string ZORHostCutText(std::string_view iText, std::size_t iCharacters) {
  // Most texts are short: only a text of more bytes than characters kept
  // can be too long.
  if (iText.size() <= iCharacters) return std::string(iText);
  std::size_t position = 0;
  for (std::size_t kept = 0; kept < iCharacters && position < iText.size(); ++kept)
    position += ZORHostDecodeCharacter(iText, position).second;
  if (position == iText.size()) return std::string(iText);
  // The rest is counted, not kept: ASCII, as most of it is, counts a
  // character a byte.
  std::string_view rest = iText.substr(position);
  std::size_t leftOut = 0;
  bool ascii = true;
  for (char byte : rest) ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
  if (ascii)
    leftOut = rest.size();
  else
    for (std::size_t next = 0; next < rest.size(); ++leftOut) next += ZORHostDecodeCharacter(rest, next).second;
  return std::string(iText.substr(0, position)) + "\u2026 (" + std::to_string(leftOut) + " more character" +
         (leftOut == 1 ? "" : "s") + ")";
}
