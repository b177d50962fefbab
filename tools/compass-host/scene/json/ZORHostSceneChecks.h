// ZORHostSceneChecks.h
//
// The checks of a scene that need the whole scene: they tie its names
// together once every value has been read and checked on its own by the
// scene handler (ZORHostSceneHandler.h), and derive what the names give.
//
//   ZORCheckHostScene(scene, positions, source);   // throws ZORHostInputError
//
// In this order, each in the order of the scene's lists: names that must be
// unique (objects, BI colour keys, openness contexts, the colours of each
// context, refinement colours); the product structure (every child an
// object of the scene, listed once, with one parent; no cycle), which sets
// each object's Parent and the kind of those whose scene gives none; the
// colours of the styles; the selection paths, each from a top object down
// the structure; the highlighted objects, each once. The first fault throws
// one ZORHostInputError at the position of the value at fault. Nothing
// recurses on the depth of the structure.
#ifndef ZORHostSceneChecks_H
#define ZORHostSceneChecks_H

#include "scene/model/ZORHostScene.h"
#include "scene/json/ZORHostScenePositions.h"

void ZORCheckHostScene(ZORHostScene& ioScene, const ZORHostScenePositions& iPositions,
                       const ZORHostSceneSource& iSource);

#endif
