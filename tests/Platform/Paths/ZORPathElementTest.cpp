// Paths: cursor walks, clones, sub-paths, added fathers, interface searches
// and the holds that paths take on their elements.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ZORPathElement.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"

namespace {
typedef std::vector<std::string> ZORNames;

ZORNames ChildWalk(ZORPathElement& ioPath) {
  ZORNames names;
  for (ZORBaseUnknown* pElement = ioPath.NextChildElement(); pElement; pElement = ioPath.NextChildElement())
    names.push_back(ZORDescribeObject(pElement));
  return names;
}

ZORNames FatherWalk(ZORPathElement& ioPath) {
  ZORNames names;
  for (ZORBaseUnknown* pElement = ioPath.NextFatherElement(); pElement; pElement = ioPath.NextFatherElement())
    names.push_back(ZORDescribeObject(pElement));
  return names;
}

// A chain Root/Asm/Sub/Part, of which a case takes the first Length.
class ZORPathTest : public ::testing::Test {
 protected:
  ZORPathElement* Chain(int iLength) {
    ZORTestProductObject* pElements[] = {pRoot, pAsm, pSub, pPart};
    ZORPathElement* pPath = selection.MakePath({});
    for (int depth = 0; depth < iLength; ++depth) pPath->AddChildElement(pElements[depth]->AsUnknown());
    return pPath;
  }

  ZORTestSelection selection;
  ZORTestProductObject* pRoot = selection.Assembly("Root");
  ZORTestProductObject* pAsm = selection.Assembly("Asm", ZORAnswersSelectable);
  ZORTestProductObject* pSub = selection.Assembly("Sub", ZORAnswersNavRepInstance);
  ZORTestProductObject* pPart = selection.Part("Part", ZORAnswersSelectable);
};

struct ZORWalkCase {
  int Length;
  ZORNames ChildWalk, FatherWalk;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORWalkCase& iCase) {
  return ioStream << iCase.Length << " elements";
}

class ZORPathWalks : public ZORPathTest, public ::testing::WithParamInterface<ZORWalkCase> {};

TEST_P(ZORPathWalks, ChildWalkGoesTopDownAndFatherWalkStartsAtTheLeafsFather) {
  const ZORWalkCase& test = GetParam();
  ZORPathElement* pPath = Chain(test.Length);

  pPath->InitToTopElement();
  EXPECT_EQ(0, pPath->GetCursorPosition());
  EXPECT_EQ(test.ChildWalk, ChildWalk(*pPath));
  EXPECT_EQ(test.Length, pPath->GetCursorPosition());
  EXPECT_EQ(nullptr, pPath->NextChildElement()) << "the walk stays over";

  pPath->InitToLeafElement();
  EXPECT_EQ(test.Length - 1, pPath->GetCursorPosition());
  EXPECT_EQ(test.FatherWalk, FatherWalk(*pPath));
  EXPECT_EQ(-1, pPath->GetCursorPosition());
  EXPECT_EQ(nullptr, pPath->NextFatherElement()) << "the walk stays over";

  // Walking gives no hold: the selection's and the path's are all there is.
  for (int depth = 0; depth < test.Length; ++depth) EXPECT_EQ(2u, ZORHoldCount(pPath->GetElement(depth))) << depth;
}

INSTANTIATE_TEST_SUITE_P(Lengths, ZORPathWalks,
                         ::testing::Values(ZORWalkCase{0, {}, {}}, ZORWalkCase{1, {"Root"}, {}},
                                           ZORWalkCase{2, {"Root", "Asm"}, {"Root"}},
                                           ZORWalkCase{4, {"Root", "Asm", "Sub", "Part"}, {"Sub", "Asm", "Root"}}));

TEST_F(ZORPathTest, TheWalksMeetWhereTheCursorIs) {
  ZORPathElement* pPath = Chain(4);
  pPath->InitToLeafElement();
  EXPECT_EQ("Part", ZORDescribeObject(pPath->NextChildElement()));
  EXPECT_EQ(nullptr, pPath->NextChildElement());
  pPath->InitToTopElement();
  EXPECT_EQ(nullptr, pPath->NextFatherElement()) << "nothing is above the top";
  // A father walk from past the leaf starts at the leaf.
  pPath->InitToTopElement();
  ChildWalk(*pPath);
  EXPECT_EQ("Part", ZORDescribeObject(pPath->NextFatherElement()));
}

TEST_F(ZORPathTest, ANewPathHoldsItsElementsUntilItGoes) {
  ZORPathElement* pPath = new ZORPathElement(pRoot->AsUnknown());
  ASSERT_NE(nullptr, pPath);
  EXPECT_EQ(1u, ZORHoldCount(pPath));
  EXPECT_EQ(1, pPath->GetSize());
  EXPECT_EQ(2u, ZORHoldCount(pRoot->AsUnknown()));
  EXPECT_EQ(S_OK, pPath->AddChildElement(pPart->AsUnknown()));
  EXPECT_EQ(E_INVALIDARG, pPath->AddChildElement(nullptr));
  EXPECT_EQ("Root/Part", ZORDescribePath(pPath));
  EXPECT_EQ(2u, ZORHoldCount(pPart->AsUnknown()));
  pPath->Release();
  EXPECT_EQ(1u, ZORHoldCount(pRoot->AsUnknown()));
  EXPECT_EQ(1u, ZORHoldCount(pPart->AsUnknown()));

  ZORPathElement* pEmpty = new ZORPathElement(nullptr);
  ASSERT_NE(nullptr, pEmpty);
  EXPECT_EQ(0, pEmpty->GetSize());
  EXPECT_EQ(nullptr, pEmpty->GetTopElement());
  EXPECT_EQ(nullptr, pEmpty->GetLeafElement());
  pEmpty->Release();
}

TEST_F(ZORPathTest, NewGivesNullWhenTheFrameworkCannotAllocate) {
  ZORCensusSnapshot before;
  ZORAllocationFaultInjector faults;
  faults.FailAllocation(1);
  EXPECT_EQ(nullptr, new ZORPathElement(pRoot->AsUnknown()));
  EXPECT_EQ(1, faults.GetFailureCount());
  EXPECT_EQ(1u, ZORHoldCount(pRoot->AsUnknown()));
  EXPECT_EQ(0u, ZORLeakCount(before));
}

TEST_F(ZORPathTest, AClonedPathIsEqualAndIndependent) {
  ZORPathElement* pPath = Chain(3);
  pPath->InitToLeafElement();
  pPath->NextFatherElement();  // cursor on Asm

  ZORPathElement* pClone = pPath->Clone();
  ASSERT_NE(nullptr, pClone);
  EXPECT_NE(pPath, pClone);
  EXPECT_EQ(1u, ZORHoldCount(pClone));
  EXPECT_TRUE(pClone->HasSameElements(*pPath));
  EXPECT_EQ(pPath->GetCursorPosition(), pClone->GetCursorPosition());
  EXPECT_EQ(3u, ZORHoldCount(pRoot->AsUnknown()));

  // Changing the clone, its elements or its cursor, leaves the original.
  pClone->AddChildElement(pPart->AsUnknown());
  pClone->InitToTopElement();
  EXPECT_EQ("Root/Asm/Sub", ZORDescribePath(pPath));
  EXPECT_EQ(1, pPath->GetCursorPosition());
  EXPECT_FALSE(pClone->HasSameElements(*pPath));
  pClone->Release();
  EXPECT_EQ(2u, ZORHoldCount(pRoot->AsUnknown()));
  EXPECT_EQ(1u, ZORHoldCount(pPart->AsUnknown()));
}

struct ZORSubPathCase {
  const char* Name;
  const char* ClassId;
  const char* SubPath;  // null: no sub-path
};

std::ostream& operator<<(std::ostream& ioStream, const ZORSubPathCase& iCase) { return ioStream << iCase.Name; }

class ZORPathSubPaths : public ZORPathTest, public ::testing::WithParamInterface<ZORSubPathCase> {};

TEST_P(ZORPathSubPaths, RunFromTheTopDownToTheLowestElementOfTheClass) {
  ZORPathElement* pPath = Chain(4);
  pPath->InitToLeafElement();
  ZORCensusSnapshot before;

  ZORPathElement* pSubPath = pPath->GetSubPath(GetParam().ClassId);

  if (!GetParam().SubPath) {
    EXPECT_EQ(nullptr, pSubPath);
    EXPECT_EQ(0u, ZORLeakCount(before));
    return;
  }
  ASSERT_NE(nullptr, pSubPath);
  EXPECT_EQ(GetParam().SubPath, ZORDescribePath(pSubPath));
  EXPECT_EQ(1u, ZORHoldCount(pSubPath));
  EXPECT_EQ(0, pSubPath->GetCursorPosition());
  EXPECT_EQ("Root/Asm/Sub/Part", ZORDescribePath(pPath));
  EXPECT_EQ(3, pPath->GetCursorPosition());
  pSubPath->Release();
}

INSTANTIATE_TEST_SUITE_P(ClassIds, ZORPathSubPaths,
                         ::testing::Values(ZORSubPathCase{"LowestOfSeveral", "ZORTestAssembly", "Root/Asm/Sub"},
                                           ZORSubPathCase{"Leaf", "ZORTestPart", "Root/Asm/Sub/Part"},
                                           ZORSubPathCase{"BaseClass", "ZORTestProductObject", "Root/Asm/Sub/Part"},
                                           ZORSubPathCase{"Unrelated", "ZORPathElement", nullptr},
                                           ZORSubPathCase{"Empty", "", nullptr},
                                           ZORSubPathCase{"Null", nullptr, nullptr}),
                         [](const ::testing::TestParamInfo<ZORSubPathCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORPathTest, SubPathAndCloneGiveNullWhenTheFrameworkCannotAllocate) {
  ZORPathElement* pPath = Chain(4);
  ZORCensusSnapshot before;
  ZORAllocationFaultInjector faults;
  faults.FailAllocation(1, ZORAllocationFaultInjector::FromThenOn);
  EXPECT_EQ(nullptr, pPath->Clone());
  EXPECT_EQ(nullptr, pPath->GetSubPath("ZORTestAssembly"));
  EXPECT_EQ(2, faults.GetFailureCount());
  EXPECT_EQ(0u, ZORLeakCount(before));
  EXPECT_EQ(2u, ZORHoldCount(pRoot->AsUnknown()));
}

TEST_F(ZORPathTest, AFatherWithoutAChildGoesAboveTheTop) {
  ZORPathElement* pPath = Chain(0);
  pPath->AddChildElement(pPart->AsUnknown());
  pPath->InitToTopElement();  // cursor on Part

  EXPECT_EQ(S_OK, pPath->AddFatherElement(pSub->AsUnknown(), nullptr));
  EXPECT_EQ(S_OK, pPath->AddFatherElement(pAsm->AsUnknown(), nullptr));

  EXPECT_EQ("Asm/Sub/Part", ZORDescribePath(pPath));
  EXPECT_EQ("Part", ZORDescribeObject(pPath->NextChildElement())) << "the cursor stays on its element";
  EXPECT_EQ(2u, ZORHoldCount(pAsm->AsUnknown()));
  // Fed with a father walk, the fathers keep their order above a new leaf.
  ZORPathElement* pSource = Chain(4);
  ZORPathElement* pRebuilt = selection.MakePath({pPart});
  pSource->InitToLeafElement();
  for (ZORBaseUnknown* pFather = pSource->NextFatherElement(); pFather; pFather = pSource->NextFatherElement())
    pRebuilt->AddFatherElement(pFather, nullptr);
  EXPECT_EQ("Root/Asm/Sub/Part", ZORDescribePath(pRebuilt));
  EXPECT_TRUE(pRebuilt->HasSameElements(*pSource));
}

TEST_F(ZORPathTest, AFatherWithAChildGoesDirectlyAboveIt) {
  ZORPathElement* pPath = selection.MakePath({pRoot, pPart});
  pPath->InitToLeafElement();  // cursor on Part

  EXPECT_EQ(S_OK, pPath->AddFatherElement(pAsm->AsUnknown(), pPart->AsUnknown()));
  EXPECT_EQ("Root/Asm/Part", ZORDescribePath(pPath));
  EXPECT_EQ("Part", ZORDescribeObject(pPath->NextChildElement()));

  // Refused: a null element, a child that is not in the path. No hold is taken.
  EXPECT_EQ(E_INVALIDARG, pPath->AddFatherElement(nullptr, nullptr));
  EXPECT_EQ(E_FAIL, pPath->AddFatherElement(pSub->AsUnknown(), pSub->AsUnknown()));
  EXPECT_EQ("Root/Asm/Part", ZORDescribePath(pPath));
  EXPECT_EQ(1u, ZORHoldCount(pSub->AsUnknown()));
}

struct ZORFindCase {
  const char* Name;
  const IID* Interface;
  const char* Found;  // "Name:Face", or null
};

std::ostream& operator<<(std::ostream& ioStream, const ZORFindCase& iCase) { return ioStream << iCase.Name; }

class ZORPathFind : public ZORPathTest, public ::testing::WithParamInterface<ZORFindCase> {};

TEST_P(ZORPathFind, AsksFromTheLeafUpAndHandsOutTheInterfaceWithAHold) {
  ZORPathElement* pPath = Chain(4);
  pPath->InitToLeafElement();
  ZORBaseUnknown* pFound = pPath->FindElement(*GetParam().Interface);
  if (!GetParam().Found) {
    EXPECT_EQ(nullptr, pFound);
  } else {
    ASSERT_NE(nullptr, pFound);
    std::string face;
    for (ZORTestProductObject* pObject : selection.GetObjects()) {
      if (pFound == pObject->AsSelectable()) face = std::string(pObject->GetTestName()) + ":Selectable";
      if (pFound == pObject->AsNavRepInstance()) face = std::string(pObject->GetTestName()) + ":NavRep";
      if (pFound == pObject->AsUnknown()) face = std::string(pObject->GetTestName()) + ":Unknown";
    }
    EXPECT_EQ(GetParam().Found, face);
    EXPECT_EQ(3u, ZORHoldCount(pFound));  // the selection's, the path's and ours
    pFound->Release();
  }
  for (ZORTestProductObject* pObject : selection.GetObjects())
    EXPECT_EQ(2u, ZORHoldCount(pObject->AsUnknown())) << pObject->GetTestName();
  EXPECT_EQ(3, pPath->GetCursorPosition());
}

INSTANTIATE_TEST_SUITE_P(Interfaces, ZORPathFind,
                         ::testing::Values(ZORFindCase{"NearestTheLeaf", &IID_ZORITestSelectable, "Part:Selectable"},
                                           ZORFindCase{"InTheMiddle", &IID_ZORIPLMNavRepInstance, "Sub:NavRep"},
                                           ZORFindCase{"EveryElementAnswers", &IID_ZORBaseUnknown, "Part:Unknown"},
                                           ZORFindCase{"NoneAnswers", &IID_ZORITestUnanswered, nullptr}),
                         [](const ::testing::TestParamInfo<ZORFindCase>& iInfo) { return iInfo.param.Name; });

TEST_F(ZORPathTest, FindElementAsksOnlyUntilAnElementAnswers) {
  ZORPathElement* pPath = Chain(4);
  selection.ClearQueries();
  ZORBaseUnknown* pFound = pPath->FindElement(IID_ZORIPLMNavRepInstance);
  ASSERT_NE(nullptr, pFound);
  pFound->Release();
  EXPECT_EQ(1, pPart->GetQueryCount());
  EXPECT_EQ(1, pSub->GetQueryCount());
  EXPECT_EQ(0, pAsm->GetQueryCount());
  EXPECT_EQ(0, pRoot->GetQueryCount());
}
}  // namespace
