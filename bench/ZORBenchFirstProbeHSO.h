// ZORBenchFirstProbeHSO.h
//
// The floor of the highlighted set's additions: the membership test that a
// set of objects cannot do without, and no more. One look at a table of the
// set's final size, at the slot that the object's address picks (every bit
// of it mixed), as if no two objects ever met there; then the object is
// appended and held. What it leaves out is what a set does beyond that (its
// probes past a full slot, its growth, its index of members), which is what
// the ratio of an operation to this floor measures.
//
//   ZORBenchFirstProbeHSO* pFloorHSO = new ZORBenchFirstProbeHSO(n);   // room for n
//   pFloorHSO->AddElement(pPart);      // S_OK, or S_FALSE for an object it has
//   pFloorHSO->GiveUp();               // the holds go, the table is emptied
#ifndef ZORBenchFirstProbeHSO_H
#define ZORBenchFirstProbeHSO_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ZORHSO.h"

// A membership table that finds each object at its first probe: the least
// a set of objects can do to tell a new member from one it has.
class ZORBenchFirstProbeTable {
 public:
  explicit ZORBenchFirstProbeTable(std::size_t iMembers) {
    std::size_t capacity = 16;
    while (4 * iMembers > 3 * capacity) capacity *= 2;
    _Slots.assign(capacity, nullptr);
  }
  // True when ipObject was not in the table; it is afterwards.
  bool Insert(const void* ipObject) {
    const void*& slot = _Slots[Mix(ipObject) & (_Slots.size() - 1)];
    if (slot == ipObject) return false;
    slot = ipObject;
    return true;
  }
  void Clear() { std::fill(_Slots.begin(), _Slots.end(), nullptr); }

 private:
  static std::size_t Mix(const void* ipPointer) {
    std::uint64_t bits = reinterpret_cast<std::uintptr_t>(ipPointer);
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    return static_cast<std::size_t>(bits);
  }
  std::vector<const void*> _Slots;
};

// A highlighted set that tests membership in a first-probe table, then
// appends and holds, with no record of the calls.
class ZORBenchFirstProbeHSO : public ZORHSO {
 public:
  explicit ZORBenchFirstProbeHSO(std::size_t iMembers) : _Table(iMembers) { _Added.reserve(iMembers); }
  ~ZORBenchFirstProbeHSO() override { GiveUp(); }
  HRESULT AddElement(ZORBaseUnknown* ipElement) override {
    if (!_Table.Insert(ipElement->GetImpl(0))) return S_FALSE;
    _Added.push_back(ipElement);
    ipElement->AddRef();
    return S_OK;
  }
  HRESULT EndAddElements() override { return S_OK; }
  int GetAddedCount() const { return static_cast<int>(_Added.size()); }
  void GiveUp() {
    for (ZORBaseUnknown* pElement : _Added) pElement->Release();
    _Added.clear();
    _Table.Clear();
  }

 private:
  ZORBenchFirstProbeTable _Table;
  std::vector<ZORBaseUnknown*> _Added;
};

#endif
