// ZORHostSceneWriter.h
//
// Writes a scene as the reader reads it (docs/scene-format.md), so that
// `compass-host --write-scene FILE` gives a user a starting point:
//
//   std::string text = ZORHostSceneText(ZORHostBuiltInScene());
//
// Reading the text of a scene that the reader accepted gives the same
// scene back, and writing that one the same text. Fields of an object that
// hold their default value are left out, so that each object shows what
// sets it apart; the sections of the scene are always written. The time
// taken is linear in the size of the scene.
#ifndef ZORHostSceneWriter_H
#define ZORHostSceneWriter_H

#include <string>

#include "common/ZORHostJsonFormat.h"
#include "scene/model/ZORHostScene.h"

ZORHostJson ZORHostSceneToJson(const ZORHostScene& iScene);
std::string ZORHostSceneText(const ZORHostScene& iScene);

#endif
