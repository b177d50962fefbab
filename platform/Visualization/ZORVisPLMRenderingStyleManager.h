// ZORVisPLMRenderingStyleManager.h
//
// The single manager of rendering styles. For each PLM view mode
// (0 to ZORVISPLMMAXVIEWMODE - 1) it holds an array of style records indexed
// from 0.
//
//   ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
//   if (pManager) {
//     pManager->SetRenderingStyles(viewMode, new ZORVisPLMRenderingStyleData[n], n);  // taken over
//     const ZORVisPLMRenderingStyleData* pStyle = pManager->GetRenderingStyle(viewMode, 1);
//   }
//   ZORVisPLMRenderingStyleManager::Destroy();   // once after a GetManager that gave it
//
// GetManager gives null when the manager is not available, or when it cannot
// be made for lack of memory (no hold is then counted). Every GetManager
// that gave the manager is matched by one Destroy; a Destroy after one that
// gave null gives back nothing, so callers may call it or not. The manager
// lives for the session: ZORResetSession() frees every array it holds. No
// operation of the manager allocates but the making of the manager itself.
#ifndef ZORVisPLMRenderingStyleManager_H
#define ZORVisPLMRenderingStyleManager_H

#include "ZORCxxStandard.h"

#include "ZORSingletonAccount.h"
#include "ZORTypes.h"
#include "ZORVisPLMRenderingStyleData.h"
#include "ZORVisPLMViewModes.h"

class ExportedByZORPlatform ZORVisPLMRenderingStyleManager {
 public:
  static ZORVisPLMRenderingStyleManager* GetManager();
  static void Destroy();
  static ZORSingletonAccount& GetAccount();

  // The manager's own record for the view mode and index, or null. The
  // caller neither frees nor keeps it.
  ZORVisPLMRenderingStyleData* GetRenderingStyle(unsigned int iPLMViewMode, unsigned int iStyleIndex);
  // Takes over an array of iCount records, allocated with array new, as the
  // styles of the view mode; the array held before is freed. An array given
  // for a view mode out of range is freed at once (E_INVALIDARG).
  HRESULT SetRenderingStyles(unsigned int iPLMViewMode, ZORVisPLMRenderingStyleData* ipStyles, unsigned int iCount);
  // Replaces the style at the view mode and index with a copy of iStyle.
  // E_INVALIDARG when no style stands there.
  HRESULT ModifyRenderingStyle(unsigned int iPLMViewMode, unsigned int iStyleIndex,
                               const ZORVisPLMRenderingStyleData& iStyle);

  // Number of records of the view mode (0 when none were set).
  unsigned int GetStyleCount(unsigned int iPLMViewMode) const;
  // Grows by one at every SetRenderingStyles and ModifyRenderingStyle of the
  // view mode: viewers redraw when it changes.
  unsigned long GetRevision(unsigned int iPLMViewMode) const;

  // Frees every array; the state of a new session.
  static void ResetInstance();

 private:
  ZORVisPLMRenderingStyleManager() = default;
  ~ZORVisPLMRenderingStyleManager();
  void Clear();

  struct ViewModeStyles {
    ZORVisPLMRenderingStyleData* pStyles = nullptr;
    unsigned int Count = 0;
    unsigned long Revision = 0;
  };
  ViewModeStyles _ViewModes[ZORVISPLMMAXVIEWMODE];
};

#endif
