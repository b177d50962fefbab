// ZORPLMCompSimulationUtilities.h
//
// Simulation support: the current editor's highlighted set taken aside and
// put back around a simulation, and the representation paths of a
// selection.
//
//   ZORListPtrZORBaseUnknown saved;
//   ZORPLMCompSimulationUtilities::SaveCurrentHSOList(saved);   // one hold per object, set emptied
//   ... simulate ...
//   ZORPLMCompSimulationUtilities::RestoreHSOList(saved, 1);    // objects back, holds given up
//
// The saved list belongs to the caller. Between a save and the next restore
// or RemoveAllHSOList, each non-null item carries one hold that the library
// took; after a failed restore the caller gives them up with
// RemoveAllHSOList.
#ifndef ZORPLMCompSimulationUtilities_H
#define ZORPLMCompSimulationUtilities_H

#include "ZORCxxStandard.h"

#include "ZORPLMCompassBaseLight.h"
#include "ZORTypes.h"

class ZORListPtrZORBaseUnknown;
class ZORListPtrZORPathElement;
class ZORRepPath;
class ZORViewer;
template <class T>
class list;

class ExportedByZORPLMCompassBaseLight ZORPLMCompSimulationUtilities {
 public:
  // Copies the highlighted set into ioHSOList (after giving up what it held),
  // one hold per object, then empties the set. S_OK, E_FAIL.
  static HRESULT SaveCurrentHSOList(ZORListPtrZORBaseUnknown& ioHSOList);
  // Adds the saved objects back to the highlighted set (iMode 1 also ends the
  // additions), then gives up the saved holds. S_OK, E_FAIL.
  static HRESULT RestoreHSOList(ZORListPtrZORBaseUnknown& ioHSOList, int iMode);
  // Gives up the saved holds and empties the list. Always S_OK.
  static HRESULT RemoveAllHSOList(ZORListPtrZORBaseUnknown& ioHSOList);
  // Appends to oRepPathList one new representation path per path, from the
  // last path to the first; the representation paths belong to the caller.
  // S_OK, E_INVALIDARG, E_FAIL.
  static HRESULT BuildRepPathFromSelection(const ZORViewer* iViewer, const ZORListPtrZORPathElement* iPathElementList,
                                           list<ZORRepPath>* oRepPathList);
};

#endif
