// Paths: cursor walks, clones, sub-paths, added fathers, interface searches,
// the holds that paths take on their elements, and every operation when
// memory runs out.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ZORAllocation.h"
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

// Three elements fit within a path of 40 bytes (with its 8 bytes of the
// allocator's, one grain of 48): the object's 16, three pointers, and the
// size and cursor in the object's 4 spare bytes.
TEST(ZORPathLayout, ThreeElementsFitInFortyBytes) { EXPECT_EQ(40u, sizeof(ZORPathElement)); }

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

// Deep chains, built from the leaf up (as a father walk fed into a new path
// builds them) or from the top down: each growth makes room for many more
// elements, so that a chain of ten thousand takes a few dozen allocations,
// not one per element, and comes out in order with a hold per place.
struct ZORDeepChainCase {
  const char* Name;
  bool FromTheLeafUp;
};

std::ostream& operator<<(std::ostream& ioStream, const ZORDeepChainCase& iCase) { return ioStream << iCase.Name; }

class ZORPathDeepChains : public ZORPathTest, public ::testing::WithParamInterface<ZORDeepChainCase> {};

TEST_P(ZORPathDeepChains, GrowInAFewAllocationsAndKeepTheirOrder) {
  constexpr int kDepth = 10000;
  ZORTestProductObject* pObjects[] = {pRoot, pAsm, pSub, pPart};
  // The element at depth d is pObjects[d % 4] either way.
  ZORPathElement* pPath = selection.MakePath({});
  pPath->InitToTopElement();
  const unsigned long requestsBefore = ZORGetAllocationRequestCount();
  for (int step = 0; step < kDepth; ++step) {
    const int depth = GetParam().FromTheLeafUp ? kDepth - 1 - step : step;
    ZORBaseUnknown* pElement = pObjects[depth % 4]->AsUnknown();
    ASSERT_EQ(S_OK, GetParam().FromTheLeafUp ? pPath->AddFatherElement(pElement, nullptr)
                                             : pPath->AddChildElement(pElement));
  }
  EXPECT_LE(ZORGetAllocationRequestCount() - requestsBefore, 40u);
  ASSERT_EQ(kDepth, pPath->GetSize());
  for (int depth = 0; depth < kDepth; ++depth)
    ASSERT_EQ(pObjects[depth % 4]->AsUnknown(), pPath->GetElement(depth)) << depth;
  for (ZORTestProductObject* pObject : pObjects)
    EXPECT_EQ(1u + kDepth / 4, ZORHoldCount(pObject->AsUnknown())) << "the selection's and one per place";
  // The cursor stayed on the element it was on: the top for a chain grown
  // downwards, the first element (now the leaf) for one grown upwards.
  EXPECT_EQ(GetParam().FromTheLeafUp ? kDepth : 0, pPath->GetCursorPosition());
  ZORPathElement* pClone = pPath->Clone();
  ASSERT_NE(nullptr, pClone);
  EXPECT_TRUE(pClone->HasSameElements(*pPath));
  pClone->Release();
}

INSTANTIATE_TEST_SUITE_P(Ends, ZORPathDeepChains,
                         ::testing::Values(ZORDeepChainCase{"FromTheLeafUp", true},
                                           ZORDeepChainCase{"FromTheTopDown", false}),
                         [](const ::testing::TestParamInfo<ZORDeepChainCase>& iInfo) { return iInfo.param.Name; });

// Additions at the top, at the leaf and above any element, mixed with
// cursor moves, against a plain list of the elements and the cursor that
// paths.md describes, while the chain goes from the path's own storage to
// a block and through the block's growths at both ends.
TEST_F(ZORPathTest, MixedAdditionsKeepTheChainAndTheCursorAsDescribed) {
  ZORTestProductObject* pObjects[] = {pRoot, pAsm, pSub, pPart};
  std::vector<ZORBaseUnknown*> chain;
  int cursor = 0;
  ZORPathElement* pPath = selection.MakePath({});
  unsigned int random = 12345;
  auto next = [&random](unsigned int iBound) {
    random = random * 1103515245u + 12345u;
    return (random >> 16) % iBound;
  };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(::testing::Message() << "step " << step);
    ZORBaseUnknown* pElement = pObjects[next(4)]->AsUnknown();
    const int size = static_cast<int>(chain.size());
    switch (next(6)) {
      case 0:
        ASSERT_EQ(S_OK, pPath->AddChildElement(pElement));
        chain.push_back(pElement);
        break;
      case 1:
      case 2: {
        // Above the element at a depth, or above the top (null).
        const int depth = size > 0 && next(2) ? static_cast<int>(next(static_cast<unsigned int>(size))) : -1;
        // Above its first occurrence: that is the element the path finds.
        int insertAt = 0;
        if (depth >= 0)
          while (chain[static_cast<std::size_t>(insertAt)] != chain[static_cast<std::size_t>(depth)]) ++insertAt;
        ASSERT_EQ(S_OK, pPath->AddFatherElement(pElement, depth >= 0 ? chain[static_cast<std::size_t>(depth)] : nullptr));
        chain.insert(chain.begin() + insertAt, pElement);
        if (cursor >= insertAt) ++cursor;
        break;
      }
      case 3:
        pPath->InitToLeafElement();
        cursor = size - 1;
        break;
      case 4: {
        ZORBaseUnknown* pGiven = pPath->NextChildElement();
        if (cursor < 0) cursor = 0;
        ASSERT_EQ(cursor < size ? chain[static_cast<std::size_t>(cursor)] : nullptr, pGiven);
        cursor = cursor < size ? cursor + 1 : size;
        break;
      }
      default: {
        ZORBaseUnknown* pGiven = pPath->NextFatherElement();
        if (cursor > size) cursor = size;
        cursor = cursor > 0 ? cursor - 1 : -1;
        ASSERT_EQ(cursor >= 0 ? chain[static_cast<std::size_t>(cursor)] : nullptr, pGiven);
        break;
      }
    }
    ASSERT_EQ(static_cast<int>(chain.size()), pPath->GetSize());
    ASSERT_EQ(cursor, pPath->GetCursorPosition());
    for (std::size_t depth = 0; depth < chain.size(); ++depth)
      ASSERT_EQ(chain[depth], pPath->GetElement(static_cast<int>(depth))) << depth;
  }
  EXPECT_GT(chain.size(), 100u) << "the chain grew well beyond the path's own storage";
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

static_assert(ZORPathElement::kInlineDepth == 3 && kDeep == 7, "the grown paths below are a full path of 3 and E7");

const ZORGrowthCase kGrowthCases[] = {
    {"AddChild", [](ZORPathElement& ioPath, ZORBaseUnknown* ipElement) { return ioPath.AddChildElement(ipElement); },
     "E0/E1/E2/E7"},
    {"AddFatherAboveTheTop",
     [](ZORPathElement& ioPath, ZORBaseUnknown* ipElement) { return ioPath.AddFatherElement(ipElement, nullptr); },
     "E7/E0/E1/E2"},
    {"AddFatherAboveAChild",
     [](ZORPathElement& ioPath, ZORBaseUnknown* ipElement) {
       return ioPath.AddFatherElement(ipElement, ioPath.GetElement(1));
     },
     "E0/E7/E1/E2"},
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
