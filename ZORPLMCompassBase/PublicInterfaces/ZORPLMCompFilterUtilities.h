// ZORPLMCompFilterUtilities.h
//
// Selection filtering: reduces a selection of paths to the objects that
// answer an interface, and builds, cuts and clones lists of paths.
//
//   ZORListPtrZORBaseUnknown* pObjects = NULL;
//   ZORListPtrZORPathElement* pPaths = NULL;
//   HRESULT rc = ZORPLMCompFilterUtilities::FilterSelectionList(selection, IID_ZORI3DGeoVisu,
//                                                              pObjects, pPaths, 0, 0);
//   // pObjects and pPaths are ours, also when rc is a failure: give up one
//   // hold per object and per path, then delete both lists.
//
// Ownership, for every operation here:
// - output pointers must be null on entry; the library creates each output
//   list with `new`, stores it in the caller's pointer before it starts
//   filling it, and never takes it back;
// - each object in an output object list carries one hold for the caller;
// - each path in an output path list is new (cloned, built or cut for the
//   call) and carries the one hold it was made with;
// - the input lists and their paths are borrowed: only the paths' cursors
//   change, and they are left at the top element.
// Walks over a selection go from its last path to its first, so outputs come
// in the reverse order of the selection.
#ifndef ZORPLMCompFilterUtilities_H
#define ZORPLMCompFilterUtilities_H

#include "ZORCxxStandard.h"

#include "ZORPLMCompassBaseLight.h"
#include "ZORTypes.h"

class ZORListPtrZORBaseUnknown;
class ZORListPtrZORPathElement;

class ExportedByZORPLMCompassBaseLight ZORPLMCompFilterUtilities {
 public:
  // For each path of iSelectionList, from the last to the first: the element
  // that answers iIID (first the navigation rep-instance element when
  // iNavRepInstanceFirst is not 0; in the workshop "VALWorkshop" with iMode 1,
  // the path's first father element), unless that first father element is a
  // UI tree node or the object was found already. Gives two parallel lists:
  // the objects found and the clones of their paths. Answers E_INVALIDARG,
  // E_FAIL, or else the result of the current-workshop lookup.
  static HRESULT FilterSelectionList(const ZORListPtrZORPathElement& iSelectionList, const IID& iIID,
                                     ZORListPtrZORBaseUnknown*& opFilteredObjectList,
                                     ZORListPtrZORPathElement*& opFilteredInputObjectList, int iMode,
                                     unsigned char iNavRepInstanceFirst);

  // A clone of every path of iSelectionList, from the last to the first. A
  // path whose clone cannot be made stops the walk with E_FAIL: the caller
  // owns the clones made before. S_OK, E_INVALIDARG, E_FAIL.
  static HRESULT NoFilterSelectionList(const ZORListPtrZORPathElement& iSelectionList,
                                       ZORListPtrZORPathElement*& opFilteredInputObjectList);

  // For each pair (object i, path i): a new path with the object as its leaf
  // under the fathers of path i. An empty object list answers E_FAIL without
  // a report and without an output. S_OK, E_INVALIDARG, E_FAIL.
  static HRESULT BuildFilteredPathElementList(ZORListPtrZORBaseUnknown*& ipFilteredObjectList,
                                              ZORListPtrZORPathElement*& ipFilteredInputObjectList,
                                              ZORListPtrZORPathElement*& opPathElementList);

  // For each pair: the sub-path of path i that the framework selects for
  // iClassId. S_OK, E_INVALIDARG, E_FAIL.
  static HRESULT BuildFilteredPathElementListFromClassId(ZORListPtrZORBaseUnknown*& ipFilteredObjectList,
                                                         ZORListPtrZORPathElement*& ipFilteredInputObjectList,
                                                         const char* const iClassId,
                                                         ZORListPtrZORPathElement*& opPathElementList);

  // A clone of each path, in order. S_OK, E_INVALIDARG (also when the output
  // list cannot be allocated), E_FAIL.
  static HRESULT CloneFilteredPathElementList(ZORListPtrZORPathElement*& ipFilteredInputObjectList,
                                              ZORListPtrZORPathElement*& opPathElementList);
};

#endif
