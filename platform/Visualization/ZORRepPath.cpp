/*
 * Keeps the chain in a vector, top first, and walks it in both directions with one shared integer
 * cursor. The cursor runs from -1, above the top, to the size, past the leaf, and each walk stops
 * at its own end with null.
 */
#include "ZORRepPath.h"

#include "ZORAllocation.h"
#include "ZORRep.h"

namespace {
long _LiveCount = 0;
}  // namespace

ZORRepPath::ZORRepPath(ZORViewpoint* ipViewpoint) : _pViewpoint(ipViewpoint) { ++_LiveCount; }

ZORRepPath::~ZORRepPath() {
  for (ZORRep* pRep : _Reps) pRep->Release();
  --_LiveCount;
}

void ZORRepPath::InitToTopRep() { _Cursor = 0; }

// An empty path puts the cursor at -1, from which both walks answer null.
void ZORRepPath::InitToLeafRep() { _Cursor = GetSize() - 1; }

ZORRep* ZORRepPath::NextChildRep() {
  if (_Cursor < 0) _Cursor = 0;
  if (_Cursor >= GetSize()) {
    _Cursor = GetSize();
    return nullptr;
  }
  return _Reps[static_cast<std::size_t>(_Cursor++)];
}

ZORRep* ZORRepPath::NextFatherRep() {
  if (_Cursor > GetSize()) _Cursor = GetSize();
  if (_Cursor <= 0) {
    _Cursor = -1;
    return nullptr;
  }
  // Moves before reading: from the leaf of three, cursor 2, the calls give index 1, index 0, then
  // null.
  return _Reps[static_cast<std::size_t>(--_Cursor)];
}

void ZORRepPath::AddRep(ZORRep& iRep, int iPosition) {
  std::size_t insertAt = _Reps.size();
  // Position 2 in a path of three inserts at index 1; position 4, 0 or a negative one appends.
  if (iPosition > 0 && static_cast<std::size_t>(iPosition) <= _Reps.size())
    insertAt = static_cast<std::size_t>(iPosition - 1);
  bool appended = insertAt == _Reps.size();
  _Reps.insert(_Reps.begin() + static_cast<std::ptrdiff_t>(insertAt), &iRep);
  // Taken only after the insertion, so a vector that fails to grow leaves no stray hold.
  iRep.AddRef();
  // An insertion keeps the cursor on the representation it was on; an
  // append leaves it where it is, so a walk past the old leaf goes on with
  // the new one.
  if (!appended && _Cursor >= static_cast<int>(insertAt)) ++_Cursor;
}

ZORRep* ZORRepPath::GetRep(int iDepth) const {
  if (iDepth < 0 || iDepth >= GetSize()) return nullptr;
  return _Reps[static_cast<std::size_t>(iDepth)];
}

long ZORRepPath::GetLiveCount() { return _LiveCount; }

void* ZORRepPath::operator new(std::size_t iSize, const char*, const char*, int) noexcept {
  return ZORFrameworkAllocate(iSize);
}

void ZORRepPath::operator delete(void* ipStorage) noexcept { ZORFrameworkFree(ipStorage); }

void ZORRepPath::operator delete(void* ipStorage, const char*, const char*, int) noexcept {
  ZORFrameworkFree(ipStorage);
}
