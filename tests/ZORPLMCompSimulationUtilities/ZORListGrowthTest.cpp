// The library's code of list<T>: append unless present, append of a new
// item, and growth at the back behind a kept front reserve.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "../../ZORPLMCompassBase/ZORPLMCompServices.m/LocalInterfaces/ZORPLMCompListGrowth.h"
#include "ZORArrayAllocations.h"
#include "ZORTestOperatorNew.h"

namespace {
// The items of a list, in order.
std::vector<int*> Items(const list<int>& iList) {
  std::vector<int*> items;
  for (int position = 0; position < iList.Size(); ++position) items.push_back(iList[position]);
  return items;
}

class ZORListGrowth : public ::testing::TestWithParam<int> {
 protected:
  int _Values[16] = {};
};

// After each append (1st, 2nd, ...): the room behind the front reserve and
// whether the append allocated a new block.
struct ZORGrowthStep {
  int Capacity;
  bool Allocates;
};

// The operator new hook installed now.
ZOROperatorNewHook CurrentOperatorNewHook() {
  const ZOROperatorNewHook current = ZORSetOperatorNewHook(ZOROperatorNewHook{});
  ZORSetOperatorNewHook(current);
  return current;
}

const ZORGrowthStep _GrowthSteps[] = {{1, true},  {2, true},  {4, true},  {4, false}, {8, true},
                                      {8, false}, {8, false}, {8, false}, {16, true}};
}  // namespace

TEST_P(ZORListGrowth, DoublesTheRoomBehindTheKeptFrontReserveAndKeepsTheOrder) {
  const int frontReserve = GetParam();
  list<int> values(frontReserve);
  std::vector<int*> expected;
  for (const ZORGrowthStep& step : _GrowthSteps) {
    SCOPED_TRACE(::testing::Message() << "append " << expected.size() + 1);
    ZORArrayAllocationWatch watch;
    int* pItem = &_Values[expected.size()];
    values.AppendIfAbsent(pItem);
    expected.push_back(pItem);

    EXPECT_EQ(step.Allocates ? 1 : 0, watch.GetAllocationCount());
    EXPECT_EQ(frontReserve, values.GetFreeFront());
    EXPECT_EQ(step.Capacity, values.Size() + values.GetFreeBack());
    EXPECT_EQ(expected, Items(values));
  }
}

INSTANTIATE_TEST_SUITE_P(FrontReserves, ZORListGrowth, ::testing::Values(0, 1, 3));

// AppendNew skips the search only: for an item not in the list, each append
// leaves the fields, the items and the allocations of AppendIfAbsent.
TEST_P(ZORListGrowth, AppendNewOfAnItemNotThereDoesWhatAppendIfAbsentDoes) {
  const int frontReserve = GetParam();
  list<int> appended(frontReserve);
  list<int> reference(frontReserve);
  for (int index = 0; index < 16; ++index) {
    SCOPED_TRACE(::testing::Message() << "append " << index + 1);
    int* pItem = &_Values[index];
    ZORArrayAllocationWatch referenceWatch;
    reference.AppendIfAbsent(pItem);
    const int referenceAllocations = referenceWatch.GetAllocationCount();
    ZORArrayAllocationWatch watch;
    appended.AppendNew(pItem);

    EXPECT_EQ(referenceAllocations, watch.GetAllocationCount());
    EXPECT_EQ(reference.GetFreeFront(), appended.GetFreeFront());
    EXPECT_EQ(reference.GetFreeBack(), appended.GetFreeBack());
    EXPECT_EQ(Items(reference), Items(appended));
  }

  ZORArrayAllocationWatch watch;
  appended.AppendNew(nullptr);
  EXPECT_EQ(16, appended.Size()) << "null is not appended";
  EXPECT_EQ(reference.GetFreeBack(), appended.GetFreeBack());
  EXPECT_EQ(0, watch.GetAllocationCount());
}

TEST(ZORListAppendIfAbsent, LeavesTheListAsItWasForNullOrAnItemAlreadyThere) {
  int values[3] = {};
  list<int> items(2);
  for (int* pItem : {&values[0], &values[1], &values[2]}) items.AppendIfAbsent(pItem);
  const std::vector<int*> before = Items(items);
  const int freeBack = items.GetFreeBack();

  for (int* pItem : {static_cast<int*>(nullptr), &values[0], &values[1], &values[2]}) {
    SCOPED_TRACE(::testing::Message() << "item " << (pItem ? pItem - values : -1));
    ZORArrayAllocationWatch watch;
    items.AppendIfAbsent(pItem);
    EXPECT_EQ(before, Items(items));
    EXPECT_EQ(freeBack, items.GetFreeBack());
    EXPECT_EQ(2, items.GetFreeFront());
    EXPECT_EQ(0, watch.GetAllocationCount());
  }
}

TEST(ZORListAppendIfAbsent, NullOnAnEmptyListAllocatesNothing) {
  list<int> items;
  ZORArrayAllocationWatch watch;
  items.AppendIfAbsent(nullptr);
  EXPECT_EQ(0, items.Size());
  EXPECT_EQ(0, items.GetFreeBack());
  EXPECT_EQ(0, watch.GetAllocationCount());
}

TEST(ZORListGrowIfFull, DoesNothingWhileAFreeSlotIsLeftBehind) {
  int values[3] = {};
  list<int> items(1);
  for (int* pItem : {&values[0], &values[1], &values[2]}) items.AppendIfAbsent(pItem);
  ASSERT_EQ(1, items.GetFreeBack());

  ZORArrayAllocationWatch watch;
  items.GrowIfFull();
  EXPECT_EQ(0, watch.GetAllocationCount());
  EXPECT_EQ(1, items.GetFreeBack());
  EXPECT_EQ(3, items.Size());
}

TEST(ZORListGrowIfFull, FailedGrowthLeavesTheListAsItWas) {
  int values[5] = {};
  list<int> items(2);
  for (int position = 0; position < 4; ++position) items.AppendIfAbsent(&values[position]);
  ASSERT_EQ(0, items.GetFreeBack());
  const std::vector<int*> before = Items(items);

  {
    ZORArrayAllocationWatch watch;
    watch.FailAllocation(1);
    EXPECT_THROW(items.AppendIfAbsent(&values[4]), std::bad_alloc);
    EXPECT_EQ(1, watch.GetFailureCount());
  }
  EXPECT_EQ(before, Items(items));
  EXPECT_EQ(0, items.GetFreeBack());
  EXPECT_EQ(2, items.GetFreeFront());

  // The list is still sound: the next growth takes it to 8.
  items.AppendIfAbsent(&values[4]);
  EXPECT_EQ(5, items.Size());
  EXPECT_EQ(3, items.GetFreeBack());
  EXPECT_EQ(&values[4], items[4]);
}

// The list tests keep two watches alive at once: the inner one counts while
// it lives, the outer one again once it goes, and the last one to go puts
// back the hook found before the first.
TEST(ZORArrayAllocationWatch, NestedWatchesGiveTheHookBackInTurn) {
  const ZOROperatorNewHook before = CurrentOperatorNewHook();
  int values[2] = {};
  list<int> items;
  {
    ZORArrayAllocationWatch outer;
    {
      ZORArrayAllocationWatch inner;
      items.AppendIfAbsent(&values[0]);
      EXPECT_EQ(1, inner.GetAllocationCount());
      EXPECT_EQ(0, outer.GetAllocationCount());
    }
    items.AppendIfAbsent(&values[1]);
    EXPECT_EQ(1, outer.GetAllocationCount()) << "the outer watch counts again once the inner one goes";
  }
  const ZOROperatorNewHook after = CurrentOperatorNewHook();
  EXPECT_EQ(before.Filter, after.Filter);
  EXPECT_EQ(before.pContext, after.pContext);
  EXPECT_EQ(before.CoveredCallers, after.CoveredCallers);
  EXPECT_EQ(before.CoveredForms, after.CoveredForms);
}
