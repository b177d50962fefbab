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
