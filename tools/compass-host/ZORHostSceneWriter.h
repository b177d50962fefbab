// ZORHostSceneWriter.h
//
// Writes a scene as the reader reads it (docs/scene-format.md), so that
// `compass-host --write-scene FILE` gives a user a starting point:
//
//   std::string text = ZORHostSceneText(ZORHostBuiltInScene());
//
// Reading the text back gives the same scene. Fields of an object that hold
// their default value are left out, so that each object shows what sets it
// apart; the sections of the scene are always written.
#ifndef ZORHostSceneWriter_H
#define ZORHostSceneWriter_H

#include <string>

#include "ZORHostJsonFormat.h"
#include "ZORHostScene.h"

ZORHostJson ZORHostSceneToJson(const ZORHostScene& iScene);
std::string ZORHostSceneText(const ZORHostScene& iScene);

#endif
