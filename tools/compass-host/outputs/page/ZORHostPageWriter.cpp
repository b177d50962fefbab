// The page of a run (see ZORHostPageWriter.h): the built HTML, with the
// data block and the glb between its two halves, before the script that
// reads them.
#include "outputs/page/ZORHostPageWriter.h"

#include "outputs/ZORHostOutputFile.h"
#include "outputs/page/ZORHostBase64.h"
#include "outputs/page/ZORHostPageAssets.h"
#include "outputs/page/ZORHostPageData.h"

bool ZORHostPageSupported(std::string* oWhy) {
  const ZORHostPageAssets& assets = ZORHostGetPageAssets();
  if (!assets.Built && oWhy) *oWhy = std::string(assets.Missing);
  return assets.Built;
}

void ZORHostWritePage(const ZORHostScene& iScene, const ZORHostResults& iResults, const ZORHostGlbSource& iGlb,
                      std::ostream& ioOut) {
  const ZORHostPageAssets& assets = ZORHostGetPageAssets();
  if (!assets.Built)
    throw ZORHostOutputError("the page was not built into this program: " + std::string(assets.Missing));
  ioOut << assets.Before;
  ioOut << "<script type=\"application/json\" id=\"compass-data\">\n";
  ZORHostWritePageData(iScene, iResults, ioOut);
  ioOut << "</script>\n<script type=\"application/octet-stream\" id=\"compass-glb\">\n";
  ZORHostBase64Stream glb(ioOut);
  iGlb(glb);
  glb.Finish();
  ioOut << "\n</script>\n";
  ioOut << assets.After;
}
