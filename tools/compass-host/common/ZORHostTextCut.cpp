// Text cut to a readable length (see ZORHostTextCut.h).
#include "common/ZORHostTextCut.h"

#include "common/ZORHostText.h"

std::string ZORHostCutText(std::string_view iText, std::size_t iCharacters) {
  // Most texts are short: only a text of more bytes than characters kept
  // can be too long.
  if (iText.size() <= iCharacters) return std::string(iText);
  const auto [kept, leftOut] = ZORHostCutCharacters(iText, iCharacters);
  if (leftOut == 0) return std::string(iText);
  return std::string(kept) + "\u2026 (" + std::to_string(leftOut) + " more character" + (leftOut == 1 ? "" : "s") + ")";
}
