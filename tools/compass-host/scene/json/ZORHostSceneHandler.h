// ZORHostSceneHandler.h
//
// Reads a scene text straight into a ZORHostScene through the SAX interface
// of the JSON library, without a JSON document in between, in time and
// memory linear in the size of the text:
//
//   ZORHostSceneText text("bike.json", ZORHostSceneText::DescriptorSource(descriptor));
//   ZORHostSceneSource source(text.GetName(), text.GetText());
//   ZORHostScene scene;
//   ZORHostScenePositions positions;
//   ZORReadHostSceneValues(text, source, scene, positions);   // throws ZORHostInputError
//
// It checks each value on its own: its type, the fields that an object may
// and must have, the shape of colours, preferences and selection paths, the
// range of numbers, the names of interfaces and classes. It refuses what the
// JSON text itself does wrong: syntax, a field given twice, nesting deeper
// than ZORHostSceneNestingLimit, a number that does not fit a double. The
// text is read from its source as the parser comes to it, and the first
// fault, of the text or of a value, is named and stops the reading.
//
// It leaves to ZORCheckHostScene (ZORHostSceneChecks.h) what needs the whole
// scene, and fills oPositions with the positions of the values that those
// checks may blame. oScene and oPositions are meaningful only when no error
// is thrown. The encoding of the text is checked before (a text that is not
// UTF-8 reads as a syntax error here).
#ifndef ZORHostSceneHandler_H
#define ZORHostSceneHandler_H

#include "scene/model/ZORHostScene.h"
#include "scene/json/ZORHostScenePositions.h"
#include "scene/json/ZORHostSceneText.h"

// Arrays and objects nest at most this deep in a scene text (the scene
// itself needs 6 levels).
inline constexpr int ZORHostSceneNestingLimit = 256;

// iSource names ioText's name and text.
void ZORReadHostSceneValues(ZORHostSceneText& ioText, const ZORHostSceneSource& iSource, ZORHostScene& oScene,
                            ZORHostScenePositions& oPositions);

#endif
