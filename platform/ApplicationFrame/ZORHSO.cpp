// The highlighted set: additions and removals announced in batches, and,
// while histories are recorded, the history of the calls, which never stops
// a call for lack of memory.
#include "ZORHSO.h"

#include <new>

ZOR_IMPLEMENT_CLASS(ZORHSO, ZORXSO)

namespace {
bool _RecordCallHistories = false;
}  // namespace

bool ZORHSO::RecordCallHistories(bool iRecord) {
  const bool previous = _RecordCallHistories;
  _RecordCallHistories = iRecord;
  return previous;
}

bool ZORHSO::RecordsCallHistories() { return _RecordCallHistories; }

ZORHSO::ZORHSO() = default;
ZORHSO::~ZORHSO() = default;

void ZORHSO::Record(CallKind iKind, const ZORBaseUnknown* ipElement) noexcept {
  if (!_RecordCallHistories) return;
  try {
    _History.push_back(Call{iKind, ipElement});
  } catch (const std::bad_alloc&) {
    ++_LostCallCount;
  }
}

HRESULT ZORHSO::AddElement(ZORBaseUnknown* ipElement) {
  Record(AddElementCall, ipElement);
  if (!ipElement) return E_INVALIDARG;
  try {
    if (!InsertMember(ipElement)) return S_FALSE;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  ++_OpenAdditions;
  return S_OK;
}

HRESULT ZORHSO::EndAddElements() {
  Record(EndAddElementsCall, nullptr);
  _OpenAdditions = 0;
  return S_OK;
}

HRESULT ZORHSO::EndRemoveElements() {
  Record(EndRemoveElementsCall, nullptr);
  _OpenRemovals = 0;
  return S_OK;
}

HRESULT ZORHSO::RemoveAllElements() {
  Record(RemoveAllElementsCall, nullptr);
  _OpenRemovals += GetSize();
  ClearMembers();
  return S_OK;
}
