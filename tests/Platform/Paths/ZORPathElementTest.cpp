// Paths: cursor walks, clones, sub-paths, added fathers, interface searches,
// the holds that paths take on their elements, and every operation when
// memory runs out.
#include <gtest/gtest.h>

#include <functional>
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

// Paths when memory runs out, through the allocation funnel and through
// operator new, once and from then on: every operation answers (null or
// E_OUTOFMEMORY) or succeeds whole, leaves its path as it was, takes no hold
// that it keeps, and leaks nothing.
namespace {
// Chains within the path's own storage and beyond it.
constexpr int kShallow = 3;
constexpr int kDeep = ZORPathElement::kInlineDepth + 4;

class ZORPathOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  ZORPathOutOfMemory() {
    for (int depth = 0; depth <= kDeep; ++depth)
      _Objects.push_back(_Selection.Assembly(("E" + std::to_string(depth)).c_str()));
  }

  // E0/E1/.../E<iLength-1>, with its cursor on the leaf's father.
  ZORPathElement* Chain(int iLength) {
    ZORPathElement* pPath = _Selection.MakePath({});
    for (int depth = 0; depth < iLength; ++depth) pPath->AddChildElement(_Objects[depth]->AsUnknown());
    pPath->InitToLeafElement();
    pPath->NextFatherElement();
    return pPath;
  }

  std::string ChainText(int iFirst, int iLength) const {
    std::string text;
    for (int depth = iFirst; depth < iFirst + iLength; ++depth)
      text += (text.empty() ? "E" : "/E") + std::to_string(depth);
    return text;
  }

  std::vector<unsigned long> Holds() const { return ZORHoldCounts(_Objects); }

  ZORTestSelection _Selection;
  std::vector<ZORTestProductObject*> _Objects;  // E0 .. E<kDeep>
};

// An operation that makes a new path from the chain of a length.
struct ZORNewPathCase {
  const char* Name;
  int Length;
  std::function<ZORPathElement*(ZORPathElement& iChain, ZORBaseUnknown* ipTop)> Make;
  int ExpectedLength;    // of the new path, from E0
  int AllocationsToMake;  // each fails in one run
};

const ZORNewPathCase kNewPathCases[] = {
    {"New", kShallow, [](ZORPathElement&, ZORBaseUnknown* ipTop) { return new ZORPathElement(ipTop); }, 1, 1},
    {"CloneShallow", kShallow, [](ZORPathElement& iChain, ZORBaseUnknown*) { return iChain.Clone(); }, kShallow, 1},
    {"CloneDeep", kDeep, [](ZORPathElement& iChain, ZORBaseUnknown*) { return iChain.Clone(); }, kDeep, 2},
    {"SubPathShallow", kShallow,
     [](ZORPathElement& iChain, ZORBaseUnknown*) { return iChain.GetSubPath("ZORTestAssembly"); }, kShallow, 1},
    {"SubPathDeep", kDeep,
     [](ZORPathElement& iChain, ZORBaseUnknown*) { return iChain.GetSubPath("ZORTestAssembly"); }, kDeep, 2},
};
}  // namespace

TEST_P(ZORPathOutOfMemory, ANewPathIsNullOrWhole) {
  for (const ZORNewPathCase& test : kNewPathCases) {
    SCOPED_TRACE(test.Name);
    ZORPathElement* pChain = Chain(test.Length);
    const int cursor = pChain->GetCursorPosition();
    const std::vector<unsigned long> holds = Holds();
    ZORCensusSnapshot before;

    int runs = ZORForEachAllocationFault(GetParam(), [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
      ZORPathElement* pNew = test.Make(*pChain, _Objects[0]->AsUnknown());
      ioFaults.Disarm();
      SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
      EXPECT_EQ(ioFaults.GetFailureCount() > 0, pNew == nullptr) << "null exactly when memory ran out";
      if (pNew) {
        EXPECT_EQ(ChainText(0, test.ExpectedLength), ZORDescribePath(pNew));
        EXPECT_EQ(1u, ZORHoldCount(pNew));
        pNew->Release();
      }
      EXPECT_EQ(holds, Holds());
      EXPECT_EQ("", ZORLeakTable(before));
    });

    EXPECT_EQ(test.AllocationsToMake, runs);
    EXPECT_EQ(ChainText(0, test.Length), ZORDescribePath(pChain));
    EXPECT_EQ(cursor, pChain->GetCursorPosition());
  }
}

namespace {
// An operation that adds one element (E<kDeep>) to a path whose own storage
// is full, so that it must grow.
struct ZORGrowthCase {
  const char* Name;
  std::function<HRESULT(ZORPathElement& ioPath, ZORBaseUnknown* ipElement)> Add;
  const char* Grown;
};

static_assert(ZORPathElement::kInlineDepth == 8 && kDeep == 12, "the grown paths below are a full path of 8 and E12");

const ZORGrowthCase kGrowthCases[] = {
    {"AddChild", [](ZORPathElement& ioPath, ZORBaseUnknown* ipElement) { return ioPath.AddChildElement(ipElement); },
     "E0/E1/E2/E3/E4/E5/E6/E7/E12"},
    {"AddFatherAboveTheTop",
     [](ZORPathElement& ioPath, ZORBaseUnknown* ipElement) { return ioPath.AddFatherElement(ipElement, nullptr); },
     "E12/E0/E1/E2/E3/E4/E5/E6/E7"},
    {"AddFatherAboveAChild",
     [](ZORPathElement& ioPath, ZORBaseUnknown* ipElement) {
       return ioPath.AddFatherElement(ipElement, ioPath.GetElement(5));
     },
     "E0/E1/E2/E3/E4/E12/E5/E6/E7"},
};
}  // namespace

TEST_P(ZORPathOutOfMemory, AGrowthThatCannotBeHadLeavesThePathAsItWas) {
  for (const ZORGrowthCase& test : kGrowthCases) {
    SCOPED_TRACE(test.Name);
    ZORPathElement* pPath = nullptr;
    std::vector<unsigned long> holds;
    int cursor = 0;
    int runs = ZORForEachAllocationFault(
        GetParam(),
        [&](int) {
          pPath = Chain(ZORPathElement::kInlineDepth);
          cursor = pPath->GetCursorPosition();
          holds = Holds();
        },
        [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
          HRESULT rc = test.Add(*pPath, _Objects[kDeep]->AsUnknown());
          ioFaults.Disarm();
          SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
          if (ioFaults.GetFailureCount() > 0) {
            EXPECT_EQ(E_OUTOFMEMORY, rc);
            EXPECT_EQ(ChainText(0, ZORPathElement::kInlineDepth), ZORDescribePath(pPath));
            EXPECT_EQ(cursor, pPath->GetCursorPosition());
            EXPECT_EQ(holds, Holds());
          } else {
            EXPECT_EQ(S_OK, rc);
            EXPECT_EQ(test.Grown, ZORDescribePath(pPath));
            EXPECT_EQ(holds[kDeep] + 1, ZORHoldCount(_Objects[kDeep]->AsUnknown()));
          }
        });
    EXPECT_EQ(1, runs) << "one growth, one allocation";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORPathOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
