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
  using namespace ZORHostKindClasses;
  const ZORMetaObject* const kinds[] = {&ZORHostProduct::MetaObject(), &ZORHostAssembly::MetaObject(),
                                        &ZORHostPart::MetaObject()};
  std::vector<std::string> expected;
  auto add = [&expected](const char* iName) {
    if (std::find(expected.begin(), expected.end(), iName) == expected.end()) expected.emplace_back(iName);
  };
  for (const ZORMetaObject* pKind : kinds) add(pKind->GetName());
  for (const ZORMetaObject* pKind : kinds)
    for (const ZORMetaObject* pBase = pKind->GetBase(); pBase; pBase = pBase->GetBase()) add(pBase->GetName());
  EXPECT_EQ(expected, ZORHostClassIdNames());
}
