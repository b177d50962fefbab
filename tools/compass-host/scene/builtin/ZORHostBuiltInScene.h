// ZORHostBuiltInScene.h
//
// The scene that the host runs when it is given no scene file: an electric
// scooter of twenty parts in five sub-assemblies and a drawing under a tree
// node, with every kind of object the host knows (bag and plain
// representations, navigation rep instances, a UI tree node, compass 2D
// representations, model events, ghosted parts, navigation texts), BI,
// openness and refinement colours, a user override, a selection that shows
// the filter's rules, and a highlighted set.
//
//   ZORHostScene scene = ZORHostBuiltInScene();
//
// The scene is described as scene text and read by the scene reader, so
// that it passes the same checks as a user's file.
#ifndef ZORHostBuiltInScene_H
#define ZORHostBuiltInScene_H

#include "scene/model/ZORHostScene.h"

ZORHostScene ZORHostBuiltInScene();

// The name under which the built-in scene stands in reports.
extern const char* const ZORHostBuiltInSceneSource;

#endif
