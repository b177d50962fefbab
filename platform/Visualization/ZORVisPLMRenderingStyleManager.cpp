/*
 * Holds one array of style records per view mode inside a single manager, made on demand and
 * deleted at session reset. GetManager and Destroy pass through a shared account that counts the
 * holds. Lookups and changes check the view mode against the fixed table first, and each accepted
 * change raises that mode's revision.
 */
#include "ZORVisPLMRenderingStyleManager.h"

#include <new>

#include "ZORSession.h"

namespace {
// Returns the pointer slot itself by reference, so that GetManager can have it filled and
// ResetInstance can clear it.
ZORVisPLMRenderingStyleManager*& Instance() {
  static ZORVisPLMRenderingStyleManager* _pInstance = nullptr;
  return _pInstance;
}

ZORSessionResetHook _SessionReset(&ZORVisPLMRenderingStyleManager::ResetInstance);
}  // namespace

ZORSingletonAccount& ZORVisPLMRenderingStyleManager::GetAccount() {
  static ZORSingletonAccount _Account("ZORVisPLMRenderingStyleManager");
  return _Account;
}

ZORVisPLMRenderingStyleManager* ZORVisPLMRenderingStyleManager::GetManager() {
  // Nothrow new turns a lack of memory into null instead of an exception.
  return GetAccount().HandOut(Instance(), [] { return new (std::nothrow) ZORVisPLMRenderingStyleManager(); });
}

void ZORVisPLMRenderingStyleManager::Destroy() { GetAccount().Give(); }

ZORVisPLMRenderingStyleManager::~ZORVisPLMRenderingStyleManager() { Clear(); }

void ZORVisPLMRenderingStyleManager::Clear() {
  for (ViewModeStyles& viewMode : _ViewModes) {
    // Array delete runs each record's destructor, which gives up its hold on the mesh material.
    delete[] viewMode.pStyles;
    viewMode = ViewModeStyles();
  }
}

void ZORVisPLMRenderingStyleManager::ResetInstance() {
  delete Instance();
  Instance() = nullptr;
}

ZORVisPLMRenderingStyleData* ZORVisPLMRenderingStyleManager::GetRenderingStyle(unsigned int iPLMViewMode,
                                                                              unsigned int iStyleIndex) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) return nullptr;
  ViewModeStyles& viewMode = _ViewModes[iPLMViewMode];
  // A mode without an array has Count 0, so this also keeps the null pStyles from being indexed.
  if (iStyleIndex >= viewMode.Count) return nullptr;
  return &viewMode.pStyles[iStyleIndex];
}

HRESULT ZORVisPLMRenderingStyleManager::SetRenderingStyles(unsigned int iPLMViewMode,
                                                           ZORVisPLMRenderingStyleData* ipStyles,
                                                           unsigned int iCount) {
  if (iPLMViewMode >= ZORVISPLMMAXVIEWMODE) {
    // The array is taken over even on failure, so the caller must not free it after E_INVALIDARG.
    delete[] ipStyles;
    return E_INVALIDARG;
  }
  ViewModeStyles& viewMode = _ViewModes[iPLMViewMode];
  // Setting the array already held must not free it; only its count and revision then change.
  if (viewMode.pStyles != ipStyles) delete[] viewMode.pStyles;
  viewMode.pStyles = ipStyles;
  // A null array always counts 0 records, whatever iCount says, which GetRenderingStyle relies on.
  viewMode.Count = ipStyles ? iCount : 0;
  ++viewMode.Revision;
  return S_OK;
}

HRESULT ZORVisPLMRenderingStyleManager::ModifyRenderingStyle(unsigned int iPLMViewMode, unsigned int iStyleIndex,
                                                             const ZORVisPLMRenderingStyleData& iStyle) {
  ZORVisPLMRenderingStyleData* pStyle = GetRenderingStyle(iPLMViewMode, iStyleIndex);
  if (!pStyle) return E_INVALIDARG;
  // The caller may pass the manager's own record, edited in place through GetRenderingStyle; the
  // copy is then skipped, but the revision still grows.
  if (pStyle != &iStyle) *pStyle = iStyle;
  ++_ViewModes[iPLMViewMode].Revision;
  return S_OK;
}

unsigned int ZORVisPLMRenderingStyleManager::GetStyleCount(unsigned int iPLMViewMode) const {
  return iPLMViewMode < ZORVISPLMMAXVIEWMODE ? _ViewModes[iPLMViewMode].Count : 0;
}

unsigned long ZORVisPLMRenderingStyleManager::GetRevision(unsigned int iPLMViewMode) const {
  // An answer of 0 means either a mode out of range or one whose styles were never set.
  return iPLMViewMode < ZORVISPLMMAXVIEWMODE ? _ViewModes[iPLMViewMode].Revision : 0;
}
