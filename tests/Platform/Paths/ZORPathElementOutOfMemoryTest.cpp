// Paths when memory runs out, through the allocation funnel and through
// operator new, once and from then on: every operation answers (null or
// E_OUTOFMEMORY) or succeeds whole, leaves its path as it was, takes no hold
// that it keeps, and leaks nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZORPathElement.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestHolds.h"
#include "ZORTestSelection.h"

namespace {
// Chains within the path's own storage and beyond it.
constexpr int kShallow = 3;
// Four elements more than the path stores in itself, so a chain of this length needs a separate
// block. That is the second allocation of the deep cases below.
constexpr int kDeep = ZORPathElement::kInlineDepth + 4;

class ZORPathOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {
 protected:
  // The loop includes kDeep, so there is one object more than the longest chain uses. That spare,
  // E<kDeep>, is the element the growth cases add.
  ZORPathOutOfMemory() {
    for (int depth = 0; depth <= kDeep; ++depth)
      _Objects.push_back(_Selection.Assembly(("E" + std::to_string(depth)).c_str()));
  }

  // E0/E1/.../E<iLength-1>, with its cursor on the leaf's father.
  ZORPathElement* Chain(int iLength) {
    ZORPathElement* pPath = _Selection.MakePath({});
    for (int depth = 0; depth < iLength; ++depth) pPath->AddChildElement(_Objects[depth]->AsUnknown());
    pPath->InitToLeafElement();
    // The cursor ends at iLength - 2, for example 1 in a chain of 3. There it is on neither the
    // top nor the leaf, so an operation that wrongly sent it to either end would be noticed.
    pPath->NextFatherElement();
    return pPath;
  }

  // ChainText(0, 3) gives "E0/E1/E2", the form that ZORDescribePath gives for a path; a length of
  // 0 gives an empty text.
  std::string ChainText(int iFirst, int iLength) const {
    std::string text;
    for (int depth = iFirst; depth < iFirst + iLength; ++depth)
      text += (text.empty() ? "E" : "/E") + std::to_string(depth);
    return text;
  }

  // The counts are in the order of _Objects, so holds[kDeep] belongs to E<kDeep>, and comparing
  // two results shows a stray hold on any element.
  std::vector<unsigned long> Holds() const {
    std::vector<unsigned long> holds;
    for (ZORTestProductObject* pObject : _Objects) holds.push_back(ZORHoldCount(pObject->AsUnknown()));
    return holds;
  }

  ZORTestSelection _Selection;
  std::vector<ZORTestProductObject*> _Objects;  // E0 .. E<kDeep>
};

// An operation that makes a new path from the chain of a length.
struct ZORNewPathCase {
  const char* Name;
  int Length;
  std::function<ZORPathElement*(ZORPathElement& iChain, ZORBaseUnknown* ipTop)> Make;
  int ExpectedLength;    // of the new path, from E0
  // It is compared with the number of runs in which an allocation failed; the last run, in which
  // all succeed, is not counted.
  int AllocationsToMake;  // each fails in one run
};

// Every element is an assembly, so the lowest ZORTestAssembly is the leaf and each sub-path is the
// whole chain. That is why the sub-path rows expect the same lengths and allocations as the
// clones.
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
    // The holds and the census are taken once the chain exists, so that its own holds and objects
    // don't show up as leaks.
    const std::vector<unsigned long> holds = Holds();
    ZORCensusSnapshot before;

    int runs = ZORForEachAllocationFault(GetParam(), [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
      ZORPathElement* pNew = test.Make(*pChain, _Objects[0]->AsUnknown());
      // Disarm before any check: the texts and vectors built below use operator new and would fail
      // themselves in the mode where every later allocation fails.
      ioFaults.Disarm();
      SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
      EXPECT_EQ(ioFaults.GetFailureCount() > 0, pNew == nullptr) << "null exactly when memory ran out";
      if (pNew) {
        EXPECT_EQ(ChainText(0, test.ExpectedLength), ZORDescribePath(pNew));
        EXPECT_EQ(1u, ZORHoldCount(pNew));
        pNew->Release();
      }
      // Compared after the new path is released, so the same counts must come back whether the
      // operation failed or succeeded.
      EXPECT_EQ(holds, Holds());
      EXPECT_EQ("", ZORLeakTable(before));
    });

    EXPECT_EQ(test.AllocationsToMake, runs);
    // The source chain is shared by all runs of a case, so this shows that neither the failures
    // nor the success changed it.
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
       // The child is looked up in the path itself: E5 is at depth 5, so E12 goes in at 5 and E5
       // to E7 each move one place down.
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
          // This step runs before each fault run, since a successful add would leave the path
          // longer and no longer full. The holds are read again as well, because each new chain
          // takes its own on the elements.
          pPath = Chain(ZORPathElement::kInlineDepth);
          cursor = pPath->GetCursorPosition();
          holds = Holds();
        },
        [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
          // The added element is not in the chain yet, so a successful add must raise its count by
          // exactly one and a failed add must leave it alone.
          HRESULT rc = test.Add(*pPath, _Objects[kDeep]->AsUnknown());
          ioFaults.Disarm();
          SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
          if (ioFaults.GetFailureCount() > 0) {
            EXPECT_EQ(E_OUTOFMEMORY, rc);
            // A failed growth must leave no half-done insertion: elements, cursor and holds are
            // all compared with the state before the call.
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
