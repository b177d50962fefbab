// ZORHostPageAssets.h
//
// The page's built parts: the HTML before the run's data blocks (with its
// style sheet) and after them (with the page's script and three.js, bundled
// at build time by tools/compass-host/outputs/page/web/build-page.mjs). A
// host built without node or the npm packages has none, and says why.
//
//   const ZORHostPageAssets& assets = ZORHostGetPageAssets();
//   if (!assets.Built) refuse(assets.Missing);
//   out << assets.Before << dataBlocks << assets.After;
//
// The texts are static data of the program; nothing is owned by the caller.
#ifndef ZORHostPageAssets_H
#define ZORHostPageAssets_H

#include <string_view>

struct ZORHostPageAssets {
  bool Built = false;
  std::string_view Before;
  std::string_view After;
  // Why the page was not built, for the refusal of --html.
  std::string_view Missing;
};

// Defined in the source that the build generates.
const ZORHostPageAssets& ZORHostGetPageAssets();

#endif
