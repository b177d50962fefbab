// ZORArrayAllocations.h
//
// Watch over the array allocations (operator new[]) of this test program:
// list<T> takes its blocks with array new, outside the framework's allocation
// funnel. A watch is an operator new fault injector (ZORTestAllocationFaults.h)
// over the array forms of every caller: it counts every array allocation made
// while it lives and can make one of them throw std::bad_alloc. Like the
// injector, it restores the hook installed before it when it goes, so watches
// nest.
//
//   ZORArrayAllocationWatch watch;
//   watch.FailAllocation(1);                 // the next array new throws
//   EXPECT_THROW(list.AppendIfAbsent(p), std::bad_alloc);
//   EXPECT_EQ(1, watch.GetAllocationCount());
//
// Outside a watch array new behaves as the standard one.
#ifndef ZORArrayAllocations_H
#define ZORArrayAllocations_H

#include "ZORTestAllocationFaults.h"

class ZORArrayAllocationWatch : public ZORAllocationFaultInjector {
 public:
  ZORArrayAllocationWatch()
      : ZORAllocationFaultInjector(OperatorNew, ZOROperatorNewHook::EveryCaller, ZOROperatorNewHook::ArrayForms) {}

  // The iCountdown-th array allocation from now (1 is the next) throws; the
  // allocations counted so far are forgotten.
  void FailAllocation(int iCountdown) { ZORAllocationFaultInjector::FailAllocation(iCountdown, Once); }
};

#endif
