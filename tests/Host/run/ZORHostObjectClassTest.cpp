// The class identifiers that a scene's filter may name are those that the
// run's objects answer IsAKindOf with: the scene model keeps them as plain
// names, so that reading a scene needs no framework class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/ZORHostObject.h"
#include "scene/model/ZORHostScene.h"

TEST(ZORHostObjectClassTest, SceneClassNamesAreTheKindsThenTheirBases) {
  // The classes themselves are the run's own: their objects tell them.
  std::vector<const ZORMetaObject*> kinds;
  for (ZORHostObjectKind kind : {ZORHostObjectKind::Product, ZORHostObjectKind::Assembly, ZORHostObjectKind::Part}) {
    ZORHostSceneObject description;
    description.Kind = kind;
    ZORHostObject* pObject = ZORHostObject::Create(description);
    ASSERT_NE(nullptr, pObject);
    kinds.push_back(pObject->GetMetaObject());
    pObject->Release();
  }
  std::vector<std::string> expected;
  auto add = [&expected](const char* iName) {
    if (std::find(expected.begin(), expected.end(), iName) == expected.end()) expected.emplace_back(iName);
  };
  for (const ZORMetaObject* pKind : kinds) add(pKind->GetName());
  for (const ZORMetaObject* pKind : kinds)
    for (const ZORMetaObject* pBase = pKind->GetBase(); pBase; pBase = pBase->GetBase()) add(pBase->GetName());
  EXPECT_EQ(expected, ZORHostClassIdNames());
}
