// The session's BI service object. Its operations answer E_OUTOFMEMORY,
// with the object and the caller's outputs as they were, when the storage
// they need cannot be had; a colour's hold is taken once it is listed.
#include "ZORPLMBIServiceObject.h"

#include <new>

#include "ZORListPtrZORPLMBIColor.h"
#include "ZORPLMBIColor.h"

ZOR_IMPLEMENT_CLASS(ZORPLMBIServiceObject, ZORBaseObject)

ZORPLMBIServiceObject::ZORPLMBIServiceObject() = default;

// A colour has one hold per listing, so one listed in two view modes, or twice in the same one, is
// released once for each listing here.
ZORPLMBIServiceObject::~ZORPLMBIServiceObject() {
  for (unsigned int viewMode = 0; viewMode < ZORVISPLMMAXVIEWMODE; ++viewMode) RemoveAllBIColors(viewMode);
}

HRESULT ZORPLMBIServiceObject::GetCustomizationName(ZORString& oName) {
  try {
    oName = _CustomizationName;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::SetCustomizationName(const ZORString& iName) {
  try {
    _CustomizationName = iName;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::IsCustomizationActive(unsigned char& oActive) {
  oActive = _Active;
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::SetCustomizationActive(unsigned char iActive) {
  _Active = iActive;
  return S_OK;
}

// Nothing looks for duplicates: the same colour added twice is listed twice, counted twice and
// held twice.
HRESULT ZORPLMBIServiceObject::AddBIColor(unsigned int iPLMViewMode, ZORPLMBIColor* ipBIColor) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE || !ipBIColor) return E_INVALIDARG;
  try {
    _BIColors[iPLMViewMode].push_back(ipBIColor);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  ipBIColor->AddRef();
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::RemoveAllBIColors(unsigned int iPLMViewMode) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  // Emptied before the holds go, so that a colour's destruction never sees
  // itself still listed.
  std::vector<ZORPLMBIColor*> colors;
  // The swap takes over the stored pointers without allocating, so removal cannot run out of
  // memory.
  colors.swap(_BIColors[iPLMViewMode]);
  for (ZORPLMBIColor* pColor : colors) pColor->Release();
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::GetNumberOfBIColors(unsigned int iPLMViewMode, int& oNbBIColors) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  oNbBIColors = static_cast<int>(_BIColors[iPLMViewMode].size());
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::FindBIColor(unsigned int iPLMViewMode, const ZORString& iRealColorKey,
                                           ZORPLMBIColor*& opBIColor) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  // Cleared before the search, so that S_FALSE comes with null; a view mode out of range returns
  // earlier and leaves the caller's pointer as it was.
  opBIColor = nullptr;
  // The search follows the order of adding: with keys A, B, B the second entry is found and the
  // third stays hidden behind it.
  for (ZORPLMBIColor* pColor : _BIColors[iPLMViewMode])
    if (pColor->GetKey() == iRealColorKey) {
      opBIColor = pColor;
      return S_OK;
    }
  return S_FALSE;
}

HRESULT ZORPLMBIServiceObject::GetBIColors(unsigned int iPLMViewMode, ZORListPtrZORPLMBIColor& oListOfBIColors) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  if (!_Active) return S_FALSE;
  // The caller's list may already hold entries, which must survive a failure. With 3 on entry and
  // memory running out on the third append, positions 5 and 4 are removed and the first 3 remain.
  const int sizeBefore = oListOfBIColors.Size();
  try {
    for (ZORPLMBIColor* pColor : _BIColors[iPLMViewMode]) oListOfBIColors.Append(pColor);
  } catch (const std::bad_alloc&) {
    while (oListOfBIColors.Size() > sizeBefore) oListOfBIColors.RemovePosition(oListOfBIColors.Size());
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::ResetMaterialIndexes() {
  for (std::map<std::string, int>& indexes : _MaterialIndexes) indexes.clear();
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::GetMaterialIndexForKey(const ZORString& iColorKey, unsigned int iPLMViewMode,
                                                      int& oStyleIndex) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  const std::map<std::string, int>& indexes = _MaterialIndexes[iPLMViewMode];
  // Looked up with find rather than the subscript, which would record a missing key and change the
  // count of keys.
  auto found = indexes.find(iColorKey.GetStdString());
  oStyleIndex = found == indexes.end() ? -1 : found->second;
  return found == indexes.end() ? S_FALSE : S_OK;
}

// This record is separate from the index that a ZORPLMBIColor keeps for itself: setting one does
// not update the other, so a caller that needs both sets both.
HRESULT ZORPLMBIServiceObject::SetMaterialIndexForKey(ZORString& iColorKey, unsigned int iPLMViewMode,
                                                      int iStyleIndex) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  try {
    _MaterialIndexes[iPLMViewMode][iColorKey.GetStdString()] = iStyleIndex;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ZORPLMBIServiceObject::GetNumberOfMaterialIndexes(unsigned int iPLMViewMode, int& oNbIndexes) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return E_INVALIDARG;
  // Counts distinct keys, so setting one key twice in a view mode adds 1, not 2.
  oNbIndexes = static_cast<int>(_MaterialIndexes[iPLMViewMode].size());
  return S_OK;
}
