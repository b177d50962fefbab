#include "ZORArrayAllocations.h"

#include <cstdlib>
#include <new>

namespace {
struct WatchState {
  bool Watching = false;
  int Allocations = 0;
  int Failures = 0;
  int Countdown = 0;  // 0: no failure pending
};

WatchState _State;

void* AllocateArray(std::size_t iSize) {
  if (_State.Watching) {
    ++_State.Allocations;
    if (_State.Countdown > 0 && --_State.Countdown == 0) {
      ++_State.Failures;
      throw std::bad_alloc();
    }
  }
  void* pStorage = std::malloc(iSize ? iSize : 1);
  if (!pStorage) throw std::bad_alloc();
  return pStorage;
}
}  // namespace

void* operator new[](std::size_t iSize) { return AllocateArray(iSize); }
void operator delete[](void* ipStorage) noexcept { std::free(ipStorage); }
void operator delete[](void* ipStorage, std::size_t) noexcept { std::free(ipStorage); }

ZORArrayAllocationWatch::ZORArrayAllocationWatch() { _State = WatchState{true, 0, 0, 0}; }

ZORArrayAllocationWatch::~ZORArrayAllocationWatch() { _State = WatchState{}; }

void ZORArrayAllocationWatch::FailAllocation(int iCountdown) { _State.Countdown = iCountdown > 0 ? iCountdown : 0; }

int ZORArrayAllocationWatch::GetAllocationCount() const { return _State.Allocations; }

int ZORArrayAllocationWatch::GetFailureCount() const { return _State.Failures; }
