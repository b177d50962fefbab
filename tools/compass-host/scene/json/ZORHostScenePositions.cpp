// Positions of a scene's values and the errors that name them (see
// ZORHostScenePositions.h).
#include "scene/json/ZORHostScenePositions.h"

#include "common/ZORHostInputError.h"

ZORHostInputError ZORHostSceneSource::ErrorAt(std::size_t iOffset, const std::string& iPath,
                                              const std::string& iMessage) const {
  std::pair<int, int> place = ZORHostLineAndColumn(_Text, iOffset);
  // An editor does not show a byte-order mark: the first line counts from
  // the character after it.
  if (place.first == 1 && place.second > 1 && _Text.compare(0, 3, "\xEF\xBB\xBF") == 0) --place.second;
  return ZORHostInputError(_Name, place.first, place.second, iPath, iMessage);
}

std::string ZORHostPointerChild(const std::string& iPath, const std::string& iKey) {
  std::string path = iPath + "/";
  for (char character : iKey) {
    if (character == '~')
      path += "~0";
    else if (character == '/')
      path += "~1";
    else
      path += character;
  }
  return path;
}

std::string ZORHostPointerChild(const std::string& iPath, std::size_t iIndex) {
  return iPath + "/" + std::to_string(iIndex);
}
