// ZORArrayAllocations.h
//
// Watch over the array allocations (operator new[]) of this test program:
// list<T> takes its blocks with array new, outside the framework's allocation
// funnel. A watch hooks the test program's operator new (ZORTestOperatorNew.h):
// it counts every array allocation made while it lives, by any caller, and
// can make one of them throw std::bad_alloc.
//
//   ZORArrayAllocationWatch watch;
//   watch.FailAllocation(1);                 // the next array new throws
//   EXPECT_THROW(list.AppendIfAbsent(p), std::bad_alloc);
//   EXPECT_EQ(1, watch.GetAllocationCount());
//
// Outside a watch array new behaves as the standard one.
#ifndef ZORArrayAllocations_H
#define ZORArrayAllocations_H

class ZORArrayAllocationWatch {
 public:
  ZORArrayAllocationWatch();
  ~ZORArrayAllocationWatch();
  ZORArrayAllocationWatch(const ZORArrayAllocationWatch&) = delete;
  ZORArrayAllocationWatch& operator=(const ZORArrayAllocationWatch&) = delete;

  // The iCountdown-th array allocation from now (1 is the next) throws.
  void FailAllocation(int iCountdown);
  // Array allocations asked for since the watch began, the failed one
  // included.
  int GetAllocationCount() const;
  int GetFailureCount() const;
};

#endif
