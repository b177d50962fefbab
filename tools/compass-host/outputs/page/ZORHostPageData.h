// ZORHostPageData.h
//
// The run's results as the page reads them, one JSON document: the scene
// and session, the shaded view modes, the style tables, every object in
// tree order (its parent as an object number, whether it is ghosted, the
// style it shows in each view mode and why it shows no colour where it
// shows none), the calls with the list each one took, and the sets of the
// run (the selection, what the filter kept, the highlighted set, ...) as
// object numbers.
//
//   ZORHostWritePageData(scene, results, out);
//
// Each call names the set it took ("took": "displayed", "onSelectionPaths",
// "selectionPath" with "path", ...; null for a call that took no object),
// so that the page finds the calls of an object without a list per object:
// the document grows with the objects and the calls, not with their
// product. The text holds no "<": it goes into an HTML script element.
#ifndef ZORHostPageData_H
#define ZORHostPageData_H

#include <ostream>

#include "run/ZORHostResults.h"
#include "scene/model/ZORHostScene.h"

void ZORHostWritePageData(const ZORHostScene& iScene, const ZORHostResults& iResults, std::ostream& ioOut);

#endif
