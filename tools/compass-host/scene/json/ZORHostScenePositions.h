// ZORHostScenePositions.h
//
// Where the values of a scene text stand, for the faults that can only be
// found once the whole scene is read (an unknown object or colour, a name
// given twice, a cycle, two parents, a selection path off the structure),
// and the text itself, which turns such a position into the error that
// names the file, the line and the column:
//
//   ZORHostSceneSource source("bike.json", text);
//   throw source.ErrorAt(positions.Highlighted[2], "/highlighted/2", "unknown object \"Wheel\"");
//
// Positions are byte offsets into the text, each that of the first byte of
// its value. The table is filled by the scene handler
// (ZORHostSceneHandler.h) beside the scene, entry for entry, and read by
// the scene checks (ZORHostSceneChecks.h); it holds no pointer into the
// scene. The source lends its name and text: both outlive it.
#ifndef ZORHostScenePositions_H
#define ZORHostScenePositions_H

#include <cstddef>
#include <string>
#include <vector>

#include "common/ZORHostInputError.h"
#include "common/ZORHostJsonText.h"
// ZORHostQuoted, which the messages of ErrorAt quote names with.
#include "common/ZORHostText.h"

// Lists that run per entry of a list of the scene (the children of every
// object, the steps of every selection path) are kept flat: the entries of
// entry i stand from Starts[i] up to Starts[i + 1] (or the end).
struct ZORHostScenePositions {
  // Per object of ZORHostScene::Objects.
  std::vector<std::size_t> ObjectNames;
  // The colour name of the object's style; unused for the default style.
  std::vector<std::size_t> ObjectStyles;
  // Whether the scene gives the object's kind (otherwise the structure
  // decides it).
  std::vector<bool> KindGiven;
  std::vector<std::size_t> ChildrenStarts;
  std::vector<std::size_t> Children;

  std::vector<std::size_t> BIColorKeys;
  std::vector<std::size_t> OpennessContextNames;
  std::vector<std::size_t> OpennessColorStarts;
  std::vector<std::size_t> OpennessColorNames;
  std::vector<std::size_t> RefinementColorNames;

  std::vector<std::size_t> SelectionStarts;
  std::vector<std::size_t> SelectionSteps;
  std::vector<std::size_t> Highlighted;
};

class ZORHostSceneSource {
 public:
  ZORHostSceneSource(const std::string& iName, const std::string& iText) : _Name(iName), _Text(iText) {}

  const std::string& GetName() const { return _Name; }
  const std::string& GetText() const { return _Text; }

  // The fault at the byte iOffset of the text (the end of the text when
  // past it), at the JSON pointer iPath ("" for none).
  ZORHostInputError ErrorAt(std::size_t iOffset, const std::string& iPath, const std::string& iMessage) const;

 private:
  const std::string& _Name;
  const std::string& _Text;
};

#endif
