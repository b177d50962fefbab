// compass-consumer: a host application in miniature, built against the
// installed SDK only. It sets up a framework session (a workshop with one BI
// colour and one openness colour), reduces a selection of three paths to
// the objects that can be drawn, builds the rendering styles of the PLM view
// modes with one refinement colour, and prints the styles of view mode 0.
//
// It exits with 1 when a call fails, when it runs with a framework layer of
// another major version than its headers, or when a framework object is
// still alive at the end: the ownership rules of the SDK are kept when every
// hold that it handed out was given back.
#include <cmath>
#include <cstdio>
#include <string>

#include "ZORFrmWindow.h"
#include "ZORGraphicMaterial.h"
#include "ZORI3DGeoVisu.h"
#include "ZORImplementation.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPathElement.h"
#include "ZORObjectCensus.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMBIServiceObject.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompFilterUtilities.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPathElement.h"
#include "ZORRawCollint.h"
#include "ZORSession.h"
#include "ZORSysPreferenceRepository.h"
#include "ZORVersion.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
// A node of the product tree. A node with geometry answers ZORI3DGeoVisu;
// it has nothing to draw in this program, so its representation is null.
class ZORConsumerNode : public ZORImplementation<ZORBaseObject, ZORI3DGeoVisu> {
  ZOR_DECLARE_CLASS(ZORConsumerNode)
 public:
  ZORConsumerNode(const char* iName, bool iHasGeometry) : _Name(iName), _HasGeometry(iHasGeometry) {}

  ZORRep* BuildRep() override { return nullptr; }
  ZORRep* GetRep() override { return nullptr; }

  const std::string& GetName() const { return _Name; }

 protected:
  bool AnswersInterface(const IID& iIID) const override { return iIID != IID_ZORI3DGeoVisu || _HasGeometry; }

 private:
  std::string _Name;
  bool _HasGeometry;
};
ZOR_IMPLEMENT_CLASS(ZORConsumerNode, ZORBaseObject)

std::string NameOf(const ZORBaseUnknown* ipInterface) {
  const ZORConsumerNode* pNode = dynamic_cast<const ZORConsumerNode*>(ZORGetBaseObject(ipInterface));
  return pNode ? pNode->GetName() : "?";
}

std::string PathText(const ZORPathElement* ipPath) {
  std::string text;
  for (int depth = 0; depth < ipPath->GetSize(); ++depth)
    text += (depth ? "/" : "") + NameOf(ipPath->GetElement(depth));
  return text;
}

bool Succeeded(HRESULT iResult, const char* iCall) {
  if (SUCCEEDED(iResult)) return true;
  std::printf("%s failed: %s\n", iCall, ZORResultName(iResult));
  return false;
}

int Component(float iFactor) { return static_cast<int>(std::lround(iFactor * 255.0f)); }

// The workshop "Shop": one BI colour and one openness colour in each view
// mode that the styles are built for, and the user's colour overrides (none).
void SetUpWorkshop() {
  ZORPLMCustomizationServices::SetCurrentWorkshop("Shop");
  ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
  ZORPLMBIServiceObject* pBI = new ZORPLMBIServiceObject();
  ZORPLMBIColor* pReleased = new ZORPLMBIColor("BI_Released", 0, 160, 80, 0);
  ZORPLMCompQuadrantsOpennessManager* pOpenness = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (pOpenness) pOpenness->DefineContext("Shop_PLMCompassOpennessContext");
  for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
    if (pBI && pReleased) pBI->AddBIColor(viewMode, pReleased);
    if (pOpenness)
      pOpenness->AddContextColor("Shop_PLMCompassOpennessContext", viewMode, "Open_Public", 40, 90, 200, 0);
  }
  ZORPLMCompQuadrantsOpennessManager::Destroy();
  if (pReleased) pReleased->Release();
  if (pBI) {
    ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(static_cast<ZORIPLMCustomizationManager*>(pBI));
    pBI->Release();
  }
}

bool FilterSelection(const ZORListPtrZORPathElement& iSelection) {
  ZORListPtrZORBaseUnknown* pObjects = nullptr;
  ZORListPtrZORPathElement* pPaths = nullptr;
  HRESULT rc = ZORPLMCompFilterUtilities::FilterSelectionList(iSelection, IID_ZORI3DGeoVisu, pObjects, pPaths, 0, 0);
  bool succeeded = Succeeded(rc, "FilterSelectionList");
  if (succeeded) {
    std::printf("Selection: %d paths, %d with geometry\n", iSelection.Size(), pObjects->Size());
    for (int position = 1; position <= pObjects->Size(); ++position)
      std::printf("  %s at %s\n", NameOf((*pObjects)[position]).c_str(), PathText((*pPaths)[position]).c_str());
  }
  // Both lists are ours, also after a failure: one hold per entry.
  if (pObjects) {
    for (int position = 1; position <= pObjects->Size(); ++position) (*pObjects)[position]->Release();
    delete pObjects;
  }
  if (pPaths) {
    for (int position = 1; position <= pPaths->Size(); ++position) (*pPaths)[position]->Release();
    delete pPaths;
  }
  return succeeded;
}

bool BuildStyles() {
  ZORFrmWindow* pWindow = new ZORFrmWindow("Scooter");
  if (!pWindow) return false;
  ZORRawCollint red(0), green(0), blue(0), transparency(0), indexes(0);
  red.Append(230);
  green.Append(40);
  blue.Append(40);
  transparency.Append(0);
  HRESULT rc = ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(pWindow, red, green, blue, transparency,
                                                                                indexes);
  pWindow->Release();
  if (!Succeeded(rc, "BuildPLMRenderingStylesForRefinement")) return false;
  // One refinement index per view mode built, view mode 0 first.
  if (indexes.Size() == 0) {
    std::printf("BuildPLMRenderingStylesForRefinement gave no style index\n");
    return false;
  }

  ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
  if (!pManager) return false;
  const unsigned int viewMode = 0;
  std::printf("View mode %u: %u styles, refinement colour at index %d\n", viewMode, pManager->GetStyleCount(viewMode),
              indexes[1]);
  for (unsigned int index = 0; index < pManager->GetStyleCount(viewMode); ++index) {
    const ZORVisPLMRenderingStyleData* pStyle = pManager->GetRenderingStyle(viewMode, index);
    ZORGraphicMaterial* pMaterial = pStyle ? pStyle->GetMeshMaterial() : nullptr;
    if (!pMaterial) {
      std::printf("  %u: default\n", index);
      continue;
    }
    float diffuse[3];
    pMaterial->GetColor(ZORDiffuseColor, diffuse);
    std::printf("  %u: red %d, green %d, blue %d, transparency %d\n", index, Component(diffuse[0]),
                Component(diffuse[1]), Component(diffuse[2]),
                Component(pMaterial->GetCoefficient(ZORTransparencyCoefficient)));
  }
  ZORVisPLMRenderingStyleManager::Destroy();
  return true;
}
}  // namespace

int main() {
  const ZORVersion running = ZORGetVersion();
  std::printf("ZORPLMCompassBaseLight %s, compiled against %s\n", running.Text, ZOR_VERSION_TEXT);
  if (running.Major != ZOR_VERSION_MAJOR) return 1;

  SetUpWorkshop();

  // Scooter/Frame and Scooter/Wheel lead to parts with geometry; the
  // assembly alone has none.
  // Framework allocations give null when memory runs out.
  ZORConsumerNode* pScooter = new ZORConsumerNode("Scooter", false);
  ZORConsumerNode* pFrame = new ZORConsumerNode("Frame", true);
  ZORConsumerNode* pWheel = new ZORConsumerNode("Wheel", true);
  bool succeeded = pScooter && pFrame && pWheel;
  ZORListPtrZORPathElement selection;
  for (ZORConsumerNode* pLeaf : {pFrame, pWheel, pScooter}) {
    ZORPathElement* pPath = succeeded ? new ZORPathElement(static_cast<ZORBaseObject*>(pScooter)) : nullptr;
    if (!pPath) {
      succeeded = false;
      break;
    }
    selection.Append(pPath);
    if (pLeaf != pScooter)
      succeeded = Succeeded(pPath->AddChildElement(static_cast<ZORBaseObject*>(pLeaf)), "AddChildElement");
  }

  succeeded = succeeded && FilterSelection(selection) && BuildStyles();

  for (int position = 1; position <= selection.Size(); ++position) selection[position]->Release();
  selection.RemoveAll(ZORCollec::ReleaseAllocation);
  for (ZORConsumerNode* pNode : {pScooter, pFrame, pWheel})
    if (pNode) pNode->Release();
  // The framework session gives up the BI service object and the styles.
  ZORResetSession();

  const std::size_t alive = ZORObjectCensus::GetLiveCount();
  std::printf("Framework objects alive at the end: %zu\n", alive);
  return succeeded && alive == 0 ? 0 : 1;
}
