// ZORHostPageWriter.h
//
// The page of a run: one self-contained HTML file that shows the product in
// 3D as the compass colours it in each view mode, with the product tree,
// each object's styles, calls and reasons, the legend and the sets. The page
// carries everything it shows: its script with three.js, the run's data
// (ZORHostPageData.h) and the glb, in base64; it loads nothing and works
// from file://.
//
//   ZORHostWritePage(scene, results, [&](std::ostream& ioGlb) { WriteGlb(ioGlb); }, out);
//
// The glb is written by the function given, straight into the page, as it
// is made. ZORHostPageSupported() says whether this program was built with
// the page; without it ZORHostWritePage throws ZORHostOutputError.
#ifndef ZORHostPageWriter_H
#define ZORHostPageWriter_H

#include <functional>
#include <ostream>
#include <string>

#include "run/ZORHostResults.h"
#include "scene/model/ZORHostScene.h"

typedef std::function<void(std::ostream& ioGlb)> ZORHostGlbSource;

// Whether the page was built into this program; oWhy says why not.
bool ZORHostPageSupported(std::string* oWhy = nullptr);

void ZORHostWritePage(const ZORHostScene& iScene, const ZORHostResults& iResults, const ZORHostGlbSource& iGlb,
                      std::ostream& ioOut);

#endif
