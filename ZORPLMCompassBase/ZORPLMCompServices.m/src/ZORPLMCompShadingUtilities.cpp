// ZORPLMCompShadingUtilities: graphic materials, rendering styles of the view
// modes, workshop openness, shading of displayed objects, shading input
// filters.
//
// Every singleton taken with GetManager is given back by a scope guard, so
// that an exception thrown by a framework operation that cannot answer a
// failure (a list's Append, a string's constructor) leaves none taken; where
// the order is part of the behaviour (give back, then look at the result),
// the guard runs early, explicitly.
//
// Every exported operation opens an operation scope first thing
// (ZORPLMCompOperationScope.h): a session reset that a host's hook asks for
// meanwhile waits until the outermost operation returns, and a style build
// started from inside a running operation is refused. Where a record of the
// framework is lent across a call that may reach a host's hook, the
// operation holds what it uses or checks, after the call, that the record
// is still the one it had.
#include "ZORPLMCompShadingUtilities.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ZOR3DPLMBagRep.h"
#include "ZORFrmWindow.h"
#include "ZORGraphicAttributeSet.h"
#include "ZORGraphicMaterial.h"
#include "ZORI3DGeoVisu.h"
#include "ZORIModelEvents.h"
#include "ZORIPLMCompass2DRep.h"
#include "ZORIPLMCompassFrmWindowMngt.h"
#include "ZORIPLMCompassNav3DCompliant.h"
#include "ZORIPLMCustomizationManager.h"
#include "ZORIPLMMaterialManager.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListPtrZORPLMBIColor.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORListValZORString.h"
#include "ZOROmyOnlineOfflineSwitch.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompChecks.h"
#include "ZORPLMCompOperationScope.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCompScopeGuard.h"
#include "ZORPLMCompWorkbenchUtilities.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORPLMRenderingStyleModify.h"
#include "ZORRawCollint.h"
#include "ZORRemovedPositions.h"
#include "ZORString.h"
#include "ZORSysPreferenceRepository.h"
#include "ZORViewer.h"
#include "ZORViewpoint.h"
#include "ZORVisPLMRenderingStyleData.h"
#include "ZORVisPLMRenderingStyleManager.h"

// Online/offline flags of the openness loading (initialised data).
unsigned char ZORPLMCompShadingUtilities::_IsModeOnlinePrevious = 1;
unsigned char ZORPLMCompShadingUtilities::_IsModeOnline = 1;
unsigned char ZORPLMCompShadingUtilities::_bOpennessOfflineOnlineReplaceTodoStatus = 0;

//------------------------------------------------------------------------------
// Graphic materials, rendering styles, openness
//------------------------------------------------------------------------------

namespace {
// First word of the edge attribute set of every style built here.
const uint32_t _StyleEdgeAttributes = 0xFF041400u;
// Low byte of the edge colour word of a BI colour, in place of its
// transparency.
const uint32_t _BIEdgeColorLowByte = 0x96u;
// The style-building entry points build the view modes 0 to 3; view mode 4
// keeps whatever it was given elsewhere.
const unsigned int _NbBuiltViewModes = 4;

// A colour component in the edge colour word: its low eight bits below 256
// (negative values included), 0 from 256 on.
uint32_t EdgeColorByte(int iComponent) { return iComponent < 256 ? static_cast<uint32_t>(iComponent) & 0xFFu : 0u; }

// The transparency in the edge colour word: its low eight bits below 256,
// fully opaque (0xFF) from 256 on.
uint32_t EdgeTransparencyByte(int iTransparency) {
  return iTransparency < 256 ? static_cast<uint32_t>(iTransparency) & 0xFFu : 0xFFu;
}

// The edge attribute set of a style: red, green and blue from the top byte
// down, then iLowByte.
ZORGraphicAttributeSet StyleEdgeAttributes(int iRed, int iGreen, int iBlue, uint32_t iLowByte) {
  uint32_t color = (EdgeColorByte(iRed) << 24) | (EdgeColorByte(iGreen) << 16) | (EdgeColorByte(iBlue) << 8) | iLowByte;
  return ZORGraphicAttributeSet(_StyleEdgeAttributes, color);
}

// One list of a group that must all hold the same number of entries, with
// the expression text of its check.
struct ZORListSizeCheck {
  int Size;
  const char* Expression;
};

// Checks the lists in their order against iExpectedSize; reports the first
// that differs and answers false.
template <std::size_t nbChecks>
bool ZORAllSizesAre(const ZORListSizeCheck (&iChecks)[nbChecks], int iExpectedSize) {
  for (const ZORListSizeCheck& check : iChecks)
    if (check.Size != iExpectedSize) {
      ZOR_REPORT_TRUE(check.Expression);
      return false;
    }
  return true;
}

// Two lists of one call that must not be the same list, with the expression
// text of its check.
struct ZORDistinctListsCheck {
  const void* pFirst;
  const void* pSecond;
  const char* Expression;
};

// Compares the lists of a call on entry, in their order: an output given
// also as another input or output of the call would be read while it is
// written. Reports the first pair that is one list and answers false.
template <std::size_t nbChecks>
bool ZORAllListsDistinct(const ZORDistinctListsCheck (&iChecks)[nbChecks]) {
  for (const ZORDistinctListsCheck& check : iChecks)
    if (check.pFirst == check.pSecond) {
      ZOR_REPORT_TRUE(check.Expression);
      return false;
    }
  return true;
}

// The refinement index output of the style builds and the fill, compared
// with each colour list: the indexes would be read as colours while they
// are appended.
bool ZORIndexOutputIsNoColourList(const ZORRawCollint& iListOfRedRefine, const ZORRawCollint& iListOfGreenRefine,
                                  const ZORRawCollint& iListOfBlueRefine,
                                  const ZORRawCollint& iListOfTransparencyRefine,
                                  const ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager) {
  const ZORDistinctListsCheck listChecks[] = {
      {&oListOfIndexInVisPLMRenderingStyleManager, &iListOfRedRefine,
       "&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfRedRefine"},
      {&oListOfIndexInVisPLMRenderingStyleManager, &iListOfGreenRefine,
       "&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfGreenRefine"},
      {&oListOfIndexInVisPLMRenderingStyleManager, &iListOfBlueRefine,
       "&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfBlueRefine"},
      {&oListOfIndexInVisPLMRenderingStyleManager, &iListOfTransparencyRefine,
       "&oListOfIndexInVisPLMRenderingStyleManager!=&iListOfTransparencyRefine"}};
  return ZORAllListsDistinct(listChecks);
}

// Whether a style build must be refused: one started from inside a running
// operation of the library (from a sink or a filter that the operation
// reached) would free the style records that the running operation may be
// using. The refusal is reported, unless it happens while the refusal of
// another build is being reported: a sink that starts a build on every
// report then comes to an end.
bool ZORRefusesNestedStyleBuild() {
  static bool _bReportingRefusal = false;
  if (0 == ZORPLMCompOperationScope::GetDepth()) return false;
  if (!_bReportingRefusal) {
    _bReportingRefusal = true;
    ZORScopeGuard reported([] { _bReportingRefusal = false; });
    ZOR_REPORT_TRUE("0==ZORPLMCompOperationScope::GetDepth()");
  }
  return true;
}

// Clears the material indexes of the session's material manager before the
// view modes are built again. Reports and answers false when the BI service
// object has no material manager.
bool ZORResetSessionMaterialIndexes() {
  ZORIPLMMaterialManager_var spMaterialManager(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
  if (NULL_var == spMaterialManager) {
    ZOR_REPORT_HANDLER("spMaterialManager");
    return false;
  }
  spMaterialManager->ResetMaterialIndexes();
  return true;
}

// Builds the view modes 0 to 3 in this order, one iFill(view mode) each; a
// view mode that fails does not stop the next. Answers whether one of them
// or more succeeded: a fill that answers success has handed its style array
// to the manager, one that answers a failure has not (or, with no colour at
// all, registered only the default record of a view mode whose BI colours
// could not be had).
template <class TFill>
bool ZORBuildViewModes(const TFill& iFill) {
  bool bBuilt = false;
  for (unsigned int viewMode = 0; viewMode < _NbBuiltViewModes; ++viewMode)
    if (SUCCEEDED(iFill(viewMode))) bBuilt = true;
  return bBuilt;
}

// A record of a style built here: its material (the record takes its own
// hold, the builder's hold is given up), the edge colour and no visible
// edges.
void FillStyleRecord(ZORVisPLMRenderingStyleData& ioRecord, ZORGraphicMaterial* ipMaterial,
                     const ZORGraphicAttributeSet& iEdgeAttributes) {
  ioRecord.SetMeshMaterial(ipMaterial);
  ipMaterial->Destroy();
  ioRecord.SetEdgeAtt(iEdgeAttributes);
  ioRecord.SetEdgeVisibility(0);
}
}  // namespace

HRESULT ZORPLMCompShadingUtilities::BuilGraphicMaterial(float iColor0R, float iColor0G, float iColor0B,
                                                        float iColor1R, float iColor1G, float iColor1B,
                                                        float iColor2R, float iColor2G, float iColor2B, float iCoef0,
                                                        float iCoef1, float iCoef2, float iCoef3, float iCoef5,
                                                        float iCoef4, ZORGraphicMaterial*& oMaterial) {
  if (NULL != oMaterial) {
    ZOR_REPORT_TRUE("NULL==oMaterial");
    return E_INVALIDARG;
  }
  oMaterial = new ZORGraphicMaterial();
  if (NULL == oMaterial) {
    ZOR_REPORT_POINTER("oMaterial");
    return E_FAIL;
  }
  oMaterial->SetColor(ZORAmbientColor, iColor0R, iColor0G, iColor0B);
  oMaterial->SetColor(ZORDiffuseColor, iColor1R, iColor1G, iColor1B);
  oMaterial->SetColor(ZORSpecularColor, iColor2R, iColor2G, iColor2B);
  oMaterial->SetCoefficient(ZORAmbientCoefficient, iCoef0);
  oMaterial->SetCoefficient(ZORDiffuseCoefficient, iCoef1);
  oMaterial->SetCoefficient(ZORSpecularCoefficient, iCoef2);
  oMaterial->SetCoefficient(ZORTransparencyCoefficient, iCoef3);
  oMaterial->SetCoefficient(ZORReflectivityCoefficient, iCoef5);
  oMaterial->SetCoefficient(ZORShininessCoefficient, iCoef4);
  oMaterial->SetMaterialPropertiesActivation(1);
  return S_OK;
}

HRESULT ZORPLMCompShadingUtilities::BuilGraphicMaterialFromRBGT(int iRed, int iGreen, int iBlue, int iTransparency,
                                                                ZORGraphicMaterial*& oMaterial) {
  // Single precision throughout; components outside 0 to 255 give factors
  // outside 0 to 1, passed on as they are.
  const float red = static_cast<float>(iRed) / 255.0f;
  const float green = static_cast<float>(iGreen) / 255.0f;
  const float blue = static_cast<float>(iBlue) / 255.0f;
  const float transparency = static_cast<float>(iTransparency) / 255.0f;
  const float shininess = 150.0f / 255.0f;
  return BuilGraphicMaterial(red, green, blue, red, green, blue, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f, transparency,
                             0.0f, shininess, oMaterial);
}

HRESULT ZORPLMCompShadingUtilities::UpdateMaterial(unsigned int iPLMViewMode, int iStyleIndex, int iRed, int iGreen,
                                                   int iBlue, int iTransparency) {
  ZORPLMCompOperationScope operation;
  ZORVisPLMRenderingStyleManager* pVisPLMRSM = ZORVisPLMRenderingStyleManager::GetManager();
  if (NULL == pVisPLMRSM) {
    ZOR_REPORT_POINTER("pVisPLMRSM");
    return E_FAIL;
  }
  ZORScopeGuard giveBackManager(&ZORVisPLMRenderingStyleManager::Destroy);
  // The index is not checked here: the manager knows which styles exist.
  const unsigned int styleIndex = static_cast<unsigned int>(iStyleIndex);
  ZORVisPLMRenderingStyleData* pData = pVisPLMRSM->GetRenderingStyle(iPLMViewMode, styleIndex);
  if (NULL == pData) {
    ZOR_REPORT_POINTER("pData");
    return E_FAIL;
  }
  // The record is the manager's. Making the material may reach a host's
  // hook (the allocation filter, a reporter) that changes the styles of the
  // view mode and frees the record: it is written only if they are as they
  // were.
  const unsigned long revision = pVisPLMRSM->GetRevision(iPLMViewMode);
  ZORGraphicMaterial* pMaterial = NULL;
  HRESULT RC = BuilGraphicMaterialFromRBGT(iRed, iGreen, iBlue, iTransparency, pMaterial);
  if (NULL == pMaterial) {
    ZOR_REPORT_POINTER("pMaterial");
    return E_FAIL;
  }
  if (revision != pVisPLMRSM->GetRevision(iPLMViewMode)) {
    pMaterial->Destroy();
    ZOR_REPORT_TRUE("revision==pVisPLMRSM->GetRevision(iPLMViewMode)");
    return E_FAIL;
  }
  pData->SetMeshMaterial(pMaterial);
  pMaterial->Destroy();
  pVisPLMRSM->ModifyRenderingStyle(iPLMViewMode, styleIndex, *pData);
  return RC;
}

HRESULT ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(
    ZORFrmWindow* ipFrmWindow, const ZORRawCollint& iListOfRedRefine, const ZORRawCollint& iListOfGreenRefine,
    const ZORRawCollint& iListOfBlueRefine, const ZORRawCollint& iListOfTransparencyRefine,
    ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager) {
  if (ZORRefusesNestedStyleBuild()) return E_FAIL;
  if (!ZORIndexOutputIsNoColourList(iListOfRedRefine, iListOfGreenRefine, iListOfBlueRefine, iListOfTransparencyRefine,
                                    oListOfIndexInVisPLMRenderingStyleManager))
    return E_INVALIDARG;
  ZORPLMCompOperationScope operation;
  ZORVisPLMRenderingStyleManager* pVisPLMRSM = ZORVisPLMRenderingStyleManager::GetManager();
  if (NULL == pVisPLMRSM) {
    ZOR_REPORT_POINTER("pVisPLMRSM");
    return E_FAIL;
  }
  ZORScopeGuard giveBackManager(&ZORVisPLMRenderingStyleManager::Destroy);
  ZORString workshopName;
  HRESULT RC = ZORPLMCustomizationServices::GetCurrentWorkshopName(workshopName);
  if (S_OK != RC) {
    ZOR_REPORT_TRUE("S_OK==RC");
    return RC;
  }
  if (!ZORResetSessionMaterialIndexes()) return E_FAIL;
  const bool bBuilt = ZORBuildViewModes([&](unsigned int iPLMViewMode) {
    return FillInPLMRenderingStyleManagerForRefinement(ipFrmWindow, iPLMViewMode, pVisPLMRSM, workshopName,
                                                       iListOfRedRefine, iListOfGreenRefine, iListOfBlueRefine,
                                                       iListOfTransparencyRefine,
                                                       oListOfIndexInVisPLMRenderingStyleManager);
  });
  // Every view mode that failed reported its own check.
  return bBuilt ? S_OK : E_FAIL;
}

HRESULT ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForWorkshop(ZORFrmWindow* ipFrmWindow,
                                                                       const ZORString& iWSName) {
  if (ZORRefusesNestedStyleBuild()) return E_FAIL;
  ZORPLMCompOperationScope operation;
  if (0 == iWSName.GetLengthInChar()) {
    ZOR_REPORT_TRUE("iWSName.GetLengthInChar()");
    return E_INVALIDARG;
  }
  ZORVisPLMRenderingStyleManager* pVisPLMRSM = ZORVisPLMRenderingStyleManager::GetManager();
  if (NULL == pVisPLMRSM) {
    ZOR_REPORT_POINTER("pVisPLMRSM");
    return E_FAIL;
  }
  ZORScopeGuard giveBackManager(&ZORVisPLMRenderingStyleManager::Destroy);
  if (!ZORResetSessionMaterialIndexes()) return E_FAIL;
  const ZORRawCollint noRefinement(0);
  ZORRawCollint discardedIndexes(0);
  const bool bBuilt = ZORBuildViewModes([&](unsigned int iPLMViewMode) {
    return FillInPLMRenderingStyleManagerForRefinement(ipFrmWindow, iPLMViewMode, pVisPLMRSM, iWSName, noRefinement,
                                                       noRefinement, noRefinement, noRefinement, discardedIndexes);
  });
  return bBuilt ? S_OK : E_FAIL;
}

HRESULT ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForFacet(
    ZORFrmWindow* ipFrmWindow, ZORBaseUnknown* ipiBUFacet, ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager) {
  ZORPLMCompOperationScope operation;
  if (0 != oListOfIndexInVisPLMRenderingStyleManager.Size()) {
    ZOR_REPORT_TRUE("0==oListOfIndexInVisPLMRenderingStyleManager.Size()");
    return E_INVALIDARG;
  }
  if (NULL == ipFrmWindow) {
    ZOR_REPORT_POINTER("ipFrmWindow");
    return E_INVALIDARG;
  }
  if (NULL == ipiBUFacet) {
    ZOR_REPORT_POINTER("ipiBUFacet");
    return E_INVALIDARG;
  }
  return E_NOTIMPL;
}

HRESULT ZORPLMCompShadingUtilities::FillInPLMRenderingStyleManagerForRefinement(
    ZORFrmWindow* ipFrmWindow, unsigned int iPLMViewMode, ZORVisPLMRenderingStyleManager* ipVisPLMRSM,
    const ZORString& iWSName, const ZORRawCollint& iListOfRedRefine, const ZORRawCollint& iListOfGreenRefine,
    const ZORRawCollint& iListOfBlueRefine, const ZORRawCollint& iListOfTransparencyRefine,
    ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager) {
  if (!ZORIndexOutputIsNoColourList(iListOfRedRefine, iListOfGreenRefine, iListOfBlueRefine, iListOfTransparencyRefine,
                                    oListOfIndexInVisPLMRenderingStyleManager))
    return E_INVALIDARG;
  ZORPLMCompOperationScope operation;
  if (0 == iWSName.GetLengthInChar()) {
    ZOR_REPORT_TRUE("iWSName.GetLengthInChar()");
    return E_INVALIDARG;
  }
  if (NULL == ipVisPLMRSM) {
    ZOR_REPORT_POINTER("ipVisPLMRSM");
    return E_INVALIDARG;
  }
  if (iPLMViewMode >= static_cast<unsigned int>(ZORVISPLMMAXVIEWMODE)) {
    ZOR_REPORT_TRUE("iPLMViewMode>=0 && iPLMViewMode<ZORVISPLMMAXVIEWMODE");
    return E_INVALIDARG;
  }
  const int nbListOfRedRefine = iListOfRedRefine.Size();
  if (nbListOfRedRefine != iListOfGreenRefine.Size()) {
    ZOR_REPORT_TRUE("nbListOfRedRefine==nbListOfGreenRefine");
    return E_INVALIDARG;
  }
  if (nbListOfRedRefine != iListOfBlueRefine.Size()) {
    ZOR_REPORT_TRUE("nbListOfRedRefine==nbListOfBlueRefine");
    return E_INVALIDARG;
  }
  if (nbListOfRedRefine != iListOfTransparencyRefine.Size()) {
    ZOR_REPORT_TRUE("nbListOfRedRefine==nbListOfTransparencyRefine");
    return E_INVALIDARG;
  }

  ZORPLMCompQuadrantsOpennessManager* pCompQuadrantsOpennessManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (NULL == pCompQuadrantsOpennessManager) {
    ZOR_REPORT_POINTER("pCompQuadrantsOpennessManager");
    return E_FAIL;
  }
  // From here on every way out gives the openness manager back once.
  ZORScopeGuard giveBackOpennessManager(&ZORPLMCompQuadrantsOpennessManager::Destroy);
  ZORIPLMCustomizationManager_var spCustoManager(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
  if (NULL_var == spCustoManager) {
    ZOR_REPORT_HANDLER("spCustoManager");
    return E_FAIL;
  }
  // The BI colours stay the customization manager's: the list only lends them.
  ZORListPtrZORPLMBIColor listOfBIColors(0);
  const HRESULT RCBIColors = spCustoManager->GetBIColors(iPLMViewMode, listOfBIColors);
  // Any other answer is handed on at the end; colours that could not be
  // listed for lack of memory would leave the view mode without them.
  if (E_OUTOFMEMORY == RCBIColors) {
    ZOR_REPORT_TRUE("SUCCEEDED(RC)");
    return E_FAIL;
  }
  const int nbBIColors = listOfBIColors.Size();
  // A host's hook that the fill reaches (a reporter, the allocation filter)
  // may take the colours out of the customization: the fill holds each of
  // them for its own use until it returns.
  for (int i = 1; i <= nbBIColors; ++i)
    if (NULL != listOfBIColors[i]) listOfBIColors[i]->AddRef();
  ZORScopeGuard giveUpBIColors([&listOfBIColors, nbBIColors] {
    for (int i = 1; i <= nbBIColors; ++i)
      if (NULL != listOfBIColors[i]) listOfBIColors[i]->Release();
  });

  ZORRawCollint oListOfRedOp(0);
  ZORRawCollint oListOfGreenOp(0);
  ZORRawCollint oListOfBlueOp(0);
  ZORRawCollint oListOfTransparencyOp(0);
  ZORListValZORString ListMaterialOp;
  int oTotalNumberOfOpennessColors = 0;
  // Whatever else these two answer, the lists and the count are checked
  // below. A context that could not be loaded, or colours that could not be
  // collected, for lack of memory would leave the view mode without its
  // openness colours: it fails instead (each of them reported it).
  if (E_OUTOFMEMORY == LoadOpennessInformationForWorkshop(ipFrmWindow, iWSName)) return E_FAIL;
  if (E_OUTOFMEMORY == GetAllColorsForOpenness(iPLMViewMode, oListOfRedOp, oListOfGreenOp, oListOfBlueOp,
                                               oListOfTransparencyOp, ListMaterialOp, oTotalNumberOfOpennessColors))
    return E_FAIL;
  const ZORListSizeCheck opennessListChecks[] = {
      {oListOfRedOp.Size(), "oListOfRedOp.Size()==oTotalNumberOfOpennessColors"},
      {oListOfGreenOp.Size(), "oListOfGreenOp.Size()==oTotalNumberOfOpennessColors"},
      {oListOfBlueOp.Size(), "oListOfBlueOp.Size()==oTotalNumberOfOpennessColors"},
      {oListOfTransparencyOp.Size(), "oListOfTransparencyOp.Size()==oTotalNumberOfOpennessColors"},
      {ListMaterialOp.Size(), "ListMaterialOp.Size()==oTotalNumberOfOpennessColors"}};
  if (!ZORAllSizesAre(opennessListChecks, oTotalNumberOfOpennessColors)) return E_FAIL;
  const int nbOpennessColors = oTotalNumberOfOpennessColors;

  // Index 0 is the default record. The array is ours until the manager
  // takes it over; a view mode that fails before frees it, and with it the
  // holds its records took on their materials.
  const unsigned int nbStyles = static_cast<unsigned int>(nbBIColors + nbOpennessColors + nbListOfRedRefine + 1);
  std::unique_ptr<ZORVisPLMRenderingStyleData[]> pStyles(new ZORVisPLMRenderingStyleData[nbStyles]);

  ZORIPLMMaterialManager_var spMaterialManager(ZORPLMCompBaseUtilities::GetSessionObjectImplementingBIItfMngt());
  if (NULL_var == spMaterialManager) {
    ZOR_REPORT_HANDLER("spMaterialManager");
    return E_FAIL;
  }

  // One colour at a time passes through these, in all three groups: a
  // colour that gives no values is built with those of the colour before.
  int styleIndex = 0;
  int red = 0;
  int green = 0;
  int blue = 0;
  int transparency = 0;
  ZORString colorKey;
  ZORRawCollint listOfOpennessIndexes(0);
  HRESULT RC = S_OK;

  for (int i = 1; i <= nbBIColors; ++i) {
    ZORPLMBIColor* pBIColor = listOfBIColors[i];
    if (NULL == pBIColor) {
      ZOR_REPORT_POINTER("pBIColor");
      return E_FAIL;
    }
    RC = pBIColor->GetRGBAColorToUse(red, green, blue, transparency);
    if (S_OK != RC) ZOR_REPORT_TRUE("S_OK==RC");
    ++styleIndex;
    ZORGraphicMaterial* pGraphicMaterial = NULL;
    BuilGraphicMaterialFromRBGT(red, green, blue, transparency, pGraphicMaterial);
    if (NULL == pGraphicMaterial) {
      ZOR_REPORT_POINTER("pGraphicMaterial");
      return E_FAIL;
    }
    FillStyleRecord(pStyles[styleIndex], pGraphicMaterial,
                    StyleEdgeAttributes(red, green, blue, _BIEdgeColorLowByte));
    RC = pBIColor->SetMaterialIndex(iPLMViewMode, styleIndex);
    if (S_OK != RC) ZOR_REPORT_TRUE("S_OK==RC");
    // A key, or a key's index, that could not be kept for lack of memory
    // would leave the material manager with the previous colour's key
    // pointing here, or with no index for this one: the view mode fails.
    if (E_OUTOFMEMORY == pBIColor->GetRealColorKey(colorKey) ||
        E_OUTOFMEMORY == spMaterialManager->SetMaterialIndexForKey(colorKey, iPLMViewMode, styleIndex)) {
      ZOR_REPORT_TRUE("SUCCEEDED(RC)");
      return E_FAIL;
    }
  }

  for (int j = 1; j <= nbOpennessColors; ++j) {
    ++styleIndex;
    red = oListOfRedOp[j];
    green = oListOfGreenOp[j];
    blue = oListOfBlueOp[j];
    transparency = oListOfTransparencyOp[j];
    colorKey = ListMaterialOp[j];
    // The repository belongs to the framework: it is never given back.
    ZORSysPreferenceRepository* pSetting = ZORSysPreferenceRepository::GetPreferenceRepository("BI_Preferences");
    if (NULL == pSetting) {
      ZOR_REPORT_POINTER("pSetting");
      return E_FAIL;
    }
    // The user's override, where there is one, replaces the manager's
    // colour; a name without override leaves the values as they are.
    unsigned int values[4] = {static_cast<unsigned int>(red), static_cast<unsigned int>(green),
                              static_cast<unsigned int>(blue), static_cast<unsigned int>(transparency)};
    pSetting->ReadPreference(colorKey, values, 4);
    red = static_cast<int>(values[0] & 0xFFu);
    green = static_cast<int>(values[1] & 0xFFu);
    blue = static_cast<int>(values[2] & 0xFFu);
    transparency = static_cast<int>(values[3] & 0xFFu);
    ZORGraphicMaterial* pGraphicMaterial = NULL;
    BuilGraphicMaterialFromRBGT(red, green, blue, transparency, pGraphicMaterial);
    if (NULL == pGraphicMaterial) {
      ZOR_REPORT_POINTER("pGraphicMaterial");
      return E_FAIL;
    }
    FillStyleRecord(pStyles[styleIndex], pGraphicMaterial,
                    StyleEdgeAttributes(red, green, blue, EdgeTransparencyByte(transparency)));
    listOfOpennessIndexes.Append(styleIndex);
    if (E_OUTOFMEMORY == spMaterialManager->SetMaterialIndexForKey(colorKey, iPLMViewMode, styleIndex)) {
      ZOR_REPORT_TRUE("SUCCEEDED(RC)");
      return E_FAIL;
    }
  }

  for (int k = 1; k <= nbListOfRedRefine; ++k) {
    ++styleIndex;
    red = iListOfRedRefine[k];
    green = iListOfGreenRefine[k];
    blue = iListOfBlueRefine[k];
    transparency = iListOfTransparencyRefine[k];
    ZORGraphicMaterial* pGraphicMaterial = NULL;
    BuilGraphicMaterialFromRBGT(red, green, blue, transparency, pGraphicMaterial);
    if (NULL == pGraphicMaterial) {
      ZOR_REPORT_POINTER("pGraphicMaterial");
      return E_FAIL;
    }
    FillStyleRecord(pStyles[styleIndex], pGraphicMaterial,
                    StyleEdgeAttributes(red, green, blue, EdgeTransparencyByte(transparency)));
    oListOfIndexInVisPLMRenderingStyleManager.Append(styleIndex);
  }

  // None of these three can fail for lack of memory: the openness manager
  // made room for the indexes of the colours it gave, and for the
  // workshop's marks when the loading asked for its status.
  ipVisPLMRSM->SetRenderingStyles(iPLMViewMode, pStyles.release(), nbStyles);
  SetIndexesAndOtherColorsInformationForOpenness(iPLMViewMode, listOfOpennessIndexes);
  pCompQuadrantsOpennessManager->SetWorkshopInitializationStatusForVisuManager(iPLMViewMode, iWSName, 1);
  pCompQuadrantsOpennessManager->SetCustoInitializationStatusForVisuManager(iPLMViewMode, 1);
  if (0 == nbBIColors && 0 == nbOpennessColors && 0 == nbListOfRedRefine) return RCBIColors;
  return S_OK;
}

HRESULT ZORPLMCompShadingUtilities::LoadOpennessInformationForWorkshop(ZORFrmWindow* ipFrmWindow,
                                                                       const ZORString& iWSName) {
  ZORPLMCompOperationScope operation;
  if (0 == iWSName.GetLengthInChar()) {
    ZOR_REPORT_TRUE("iWSName.GetLengthInChar()");
    return E_INVALIDARG;
  }
  ZORPLMCompQuadrantsOpennessManager* pCompQuadrantsOpennessManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (NULL == pCompQuadrantsOpennessManager) {
    ZOR_REPORT_POINTER("pCompQuadrantsOpennessManager");
    return E_FAIL;
  }
  ZORScopeGuard giveBackManager(&ZORPLMCompQuadrantsOpennessManager::Destroy);

  // A switch away from the state seen two loads ago asks for a replace; a
  // switch back to it (a state that differs only from the last one) clears
  // the request; otherwise the request stays as it was.
  const unsigned char isOnline = ZOROmyOnlineOfflineSwitch::IsOnline();
  if (isOnline != _IsModeOnlinePrevious)
    _bOpennessOfflineOnlineReplaceTodoStatus = 1;
  else if (isOnline != _IsModeOnline)
    _bOpennessOfflineOnlineReplaceTodoStatus = 0;
  _IsModeOnlinePrevious = _IsModeOnline;
  _IsModeOnline = isOnline;

  // The steps of the loading answer no more than whether they were done:
  // any failure of theirs leaves the status query's answer, except one that
  // found no memory. The openness is then not loaded, and the call says so
  // (E_OUTOFMEMORY), reported at the step's check. The status query makes
  // the workshop's record, so that the mark at the end finds its room.
  unsigned char oInitialized = 0;
  unsigned char oToBeReplaced = 0;
  const HRESULT RC =
      pCompQuadrantsOpennessManager->GetWorshopInitializationStatusExt(iWSName, oInitialized, oToBeReplaced);
  if (E_OUTOFMEMORY == RC) {
    ZOR_REPORT_TRUE("SUCCEEDED(RC)");
    return RC;
  }
  if (FAILED(RC) || !(0 == oInitialized || 0 != oToBeReplaced || 0 != _bOpennessOfflineOnlineReplaceTodoStatus))
    return RC;

  ZORListValZORString listOfContexts;
  HRESULT RCLoading = pCompQuadrantsOpennessManager->GetListOfOpennessContextsLight(listOfContexts);
  if (E_OUTOFMEMORY == RCLoading) {
    ZOR_REPORT_TRUE("SUCCEEDED(RC)");
    return RCLoading;
  }
  if (FAILED(RCLoading)) return RC;
  // Without the workbench's name the first candidate would name the wrong
  // context.
  ZORString workbenchName;
  if (E_OUTOFMEMORY == ZORPLMCompWorkbenchUtilities::GetCurrentWorkbenchName(workbenchName)) {
    ZOR_REPORT_TRUE("SUCCEEDED(RC)");
    return E_OUTOFMEMORY;
  }

  // The workshop's context for the current workbench first, then the
  // workshop's own, then one named after the bare workshop.
  const ZORString candidates[3] = {iWSName + "_" + workbenchName + "_PLMCompassOpennessContext",
                                   iWSName + "_PLMCompassOpennessContext", iWSName};
  const ZORString* pContextName = NULL;
  for (const ZORString& candidate : candidates)
    if (listOfContexts.Locate(candidate, 1) > 0) {
      pContextName = &candidate;
      break;
    }
  if (NULL == pContextName) return RC;

  // The online state may have changed since the start of this call: then
  // the context loaded under the old state is replaced.
  const unsigned char isOnlineNow = ZOROmyOnlineOfflineSwitch::IsOnline();
  if (isOnlineNow != _IsModeOnline) {
    _IsModeOnline = isOnlineNow;
    oToBeReplaced = 1;
    RCLoading = pCompQuadrantsOpennessManager->ReplaceContext(ipFrmWindow, *pContextName);
  } else if (1 == oToBeReplaced || 0 != _bOpennessOfflineOnlineReplaceTodoStatus) {
    RCLoading = pCompQuadrantsOpennessManager->ReplaceContext(ipFrmWindow, *pContextName);
  } else {
    RCLoading = pCompQuadrantsOpennessManager->AddContext(ipFrmWindow, *pContextName);
  }
  if (SUCCEEDED(RCLoading)) RCLoading = pCompQuadrantsOpennessManager->VerifyContext(*pContextName);
  if (E_OUTOFMEMORY == RCLoading) {
    ZOR_REPORT_TRUE("SUCCEEDED(RC)");
    return RCLoading;
  }
  if (SUCCEEDED(RCLoading)) pCompQuadrantsOpennessManager->SetWorkshopInitializationStatus(iWSName, 1);
  return RC;
}

HRESULT ZORPLMCompShadingUtilities::GetAllColorsForOpenness(unsigned int iPLMViewMode, ZORRawCollint& oListOfRed,
                                                            ZORRawCollint& oListOfGreen, ZORRawCollint& oListOfBlue,
                                                            ZORRawCollint& oListOfTransparency,
                                                            ZORListValZORString& oListMaterial,
                                                            int& oTotalNumberOfColors) {
  ZORPLMCompOperationScope operation;
  oTotalNumberOfColors = 0;
  const ZORDistinctListsCheck listChecks[] = {{&oListOfRed, &oListOfGreen, "&oListOfRed!=&oListOfGreen"},
                                              {&oListOfRed, &oListOfBlue, "&oListOfRed!=&oListOfBlue"},
                                              {&oListOfRed, &oListOfTransparency, "&oListOfRed!=&oListOfTransparency"},
                                              {&oListOfGreen, &oListOfBlue, "&oListOfGreen!=&oListOfBlue"},
                                              {&oListOfGreen, &oListOfTransparency,
                                               "&oListOfGreen!=&oListOfTransparency"},
                                              {&oListOfBlue, &oListOfTransparency,
                                               "&oListOfBlue!=&oListOfTransparency"}};
  if (!ZORAllListsDistinct(listChecks)) return E_INVALIDARG;
  const ZORListSizeCheck emptyOutputChecks[] = {{oListOfRed.Size(), "0==oListOfRed.Size()"},
                                                {oListOfGreen.Size(), "0==oListOfGreen.Size()"},
                                                {oListOfBlue.Size(), "0==oListOfBlue.Size()"},
                                                {oListOfTransparency.Size(), "0==oListOfTransparency.Size()"},
                                                {oListMaterial.Size(), "0==oListMaterial.Size()"}};
  if (!ZORAllSizesAre(emptyOutputChecks, 0)) return E_INVALIDARG;
  ZORPLMCompQuadrantsOpennessManager* pOpennessManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (NULL == pOpennessManager) {
    ZOR_REPORT_POINTER("pOpennessManager");
    return E_FAIL;
  }
  ZORScopeGuard giveBackManager(&ZORPLMCompQuadrantsOpennessManager::Destroy);
  const HRESULT RC = pOpennessManager->GetAllColorsOfQuadrantsOfOpennessContexts(
      iPLMViewMode, oListOfRed, oListOfGreen, oListOfBlue, oListOfTransparency, oListMaterial, oTotalNumberOfColors);
  // Given back before the answer is looked at.
  giveBackManager.RunNow();
  if (FAILED(RC)) {
    ZOR_REPORT_TRUE("SUCCEEDED(RC)");
    return RC;
  }
  // A count that disagrees with any list counts for nothing; the lists are
  // then compared with 0, so an answer without any colour is no fault.
  const ZORListSizeCheck countChecks[] = {{oListOfRed.Size(), "nboListOfRed==oTotalNumberOfColors"},
                                          {oListOfGreen.Size(), "nboListOfGreen==oTotalNumberOfColors"},
                                          {oListOfBlue.Size(), "nboListOfBlue==oTotalNumberOfColors"},
                                          {oListOfTransparency.Size(), "nboListOfTransparency==oTotalNumberOfColors"},
                                          {oListMaterial.Size(), "nbMaterial==oTotalNumberOfColors"}};
  for (const ZORListSizeCheck& check : countChecks)
    if (check.Size != oTotalNumberOfColors) oTotalNumberOfColors = 0;
  if (!ZORAllSizesAre(countChecks, oTotalNumberOfColors)) return E_FAIL;
  return RC;
}

void ZORPLMCompShadingUtilities::SetIndexesAndOtherColorsInformationForOpenness(unsigned int iPLMViewMode,
                                                                                ZORRawCollint& iListOfIndexes) {
  ZORPLMCompOperationScope operation;
  ZORPLMCompQuadrantsOpennessManager* pOpennessManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (NULL == pOpennessManager) {
    ZOR_REPORT_POINTER("pOpennessManager");
    return;
  }
  ZORScopeGuard giveBackManager(&ZORPLMCompQuadrantsOpennessManager::Destroy);
  // The manager has room for the indexes of the colours it last gave for
  // the view mode, so the fill's record cannot fail; a longer list may find
  // no memory, which this operation has no answer for but the report.
  const HRESULT RC = pOpennessManager->SetIndexesAndNumberOfColorsInformation(iPLMViewMode, iListOfIndexes);
  giveBackManager.RunNow();
  if (E_OUTOFMEMORY == RC) ZOR_REPORT_TRUE("SUCCEEDED(RC)");
}


//------------------------------------------------------------------------------
// View modes, shading representation, shading input filters
//------------------------------------------------------------------------------

namespace {
// The message of the view-mode checks of the style operations.
ZORString ZORViewModeMessage(int iPLMViewMode) {
  ZORString message("iPLMViewMode=");
  message += iPLMViewMode;
  return message;
}

// The 3D bag representation of a visu component (lent, no hold), or null:
// the one that its compass navigation gives, else its own representation
// when that is a bag. ioNav3D keeps the navigation interface until the
// caller is done with the component.
ZOR3DPLMBagRep* ZORFindBagRep(ZORBaseUnknown* ipVisuComponent, ZORIPLMCompassNav3DCompliant_var& ioNav3D) {
  ZOR3DPLMBagRep* pBagRep = NULL;
  ioNav3D = ipVisuComponent;
  if (NULL_var != ioNav3D) {
    if (FAILED(ioNav3D->GetBagRep(pBagRep))) pBagRep = NULL;
  }
  if (NULL == pBagRep) {
    ZORRep* pRep = static_cast<ZORI3DGeoVisu*>(ipVisuComponent)->GetRep();
    if (NULL != pRep && pRep->IsAKindOf(ZOR3DPLMBagRep::ClassName())) pBagRep = static_cast<ZOR3DPLMBagRep*>(pRep);
  }
  return pBagRep;
}

// Puts (view mode, style index) on the component's bag representation, or
// with iMode 1 tells the component's object instead, which then styles its
// own representations.
void ZORApplyStyleToBagRep(ZORBaseUnknown* ipVisuComponent, ZOR3DPLMBagRep* ipBagRep, unsigned int iPLMViewMode,
                           unsigned int iStyleIndex, int iMode) {
  if (1 == iMode) {
    ZORBaseUnknown* pObject = ipVisuComponent->GetImpl(0);
    ZORPLMRenderingStyleModify notification(pObject, PLMRSStyleChanged, iPLMViewMode, iStyleIndex);
    ZORIModelEvents_var spModelEvents(pObject);
    if (NULL_var != spModelEvents) spModelEvents->SendModelNotification(notification);
  } else {
    ipBagRep->SetPLMRenderingStyle(iPLMViewMode, iStyleIndex);
  }
}
}  // namespace

HRESULT ZORPLMCompShadingUtilities::SetPLMViewMode(int iPLMViewMode, ZORViewer*& iViewer) {
  ZORPLMCompOperationScope operation;
  if (NULL == iViewer) {
    ZOR_REPORT_POINTER("iViewer");
    return E_INVALIDARG;
  }
  if (!(iPLMViewMode >= -1 && iPLMViewMode < ZORVISPLMMAXVIEWMODE)) {
    ZOR_REPORT_TRUE("iPLMViewMode>=-1 && iPLMViewMode<ZORVISPLMMAXVIEWMODE");
    return E_INVALIDARG;
  }

  // Written directly: viewers read the view mode when they next draw.
  ZORViewpoint* pViewpoint = iViewer->GetMainViewpoint();
  if (NULL != pViewpoint) pViewpoint->_PLMViewMode = iPLMViewMode;
  return S_OK;
}

HRESULT ZORPLMCompShadingUtilities::BuildShadingRepresentation(int iPLMViewMode,
                                                               ZORListPtrZORBaseUnknown& iListOfVisuComponentIn3D,
                                                               ZORRawCollint& iListOfIndexFor3D, int iMode) {
  ZORPLMCompOperationScope operation;
  if (!(iPLMViewMode >= 0 && iPLMViewMode < ZORVISPLMMAXVIEWMODE)) {
    ZOR_REPORT_TRUE_MESSAGE("iPLMViewMode >= 0 && iPLMViewMode < ZORVISPLMMAXVIEWMODE",
                            ZORViewModeMessage(iPLMViewMode));
    return E_INVALIDARG;
  }
  const int nbiListOfVisuComponentIn3D = iListOfVisuComponentIn3D.Size();
  const int nbiListOfIndexFor3D = iListOfIndexFor3D.Size();
  if (nbiListOfVisuComponentIn3D != nbiListOfIndexFor3D) {
    ZOR_REPORT_TRUE("nbiListOfVisuComponentIn3D==nbiListOfIndexFor3D");
    return E_INVALIDARG;
  }

  const unsigned int viewMode = static_cast<unsigned int>(iPLMViewMode);
  for (int position = 1; position <= nbiListOfVisuComponentIn3D; ++position) {
    const unsigned int styleIndex = static_cast<unsigned int>(iListOfIndexFor3D[position]);
    ZORBaseUnknown* pVisuComponent = iListOfVisuComponentIn3D[position];
    if (NULL == pVisuComponent) continue;

    // Both handles are locals of this position: the component is let go of
    // before the next one is looked at.
    ZORIPLMCompassNav3DCompliant_var spNav3D;
    ZOR3DPLMBagRep* pBagRep = ZORFindBagRep(pVisuComponent, spNav3D);
    if (NULL != pBagRep) ZORApplyStyleToBagRep(pVisuComponent, pBagRep, viewMode, styleIndex, iMode);

    ZORIPLMCompass2DRep_var sp2DRep(pVisuComponent);
    if (NULL_var != sp2DRep) {
      // Taken and given back around each component, so that no call keeps
      // the manager across the work of another.
      ZORVisPLMRenderingStyleManager* pVisPLMRSM = ZORVisPLMRenderingStyleManager::GetManager();
      // Given back after this GetManager, whatever it gave.
      ZORScopeGuard giveBackManager(&ZORVisPLMRenderingStyleManager::Destroy);
      if (NULL != pVisPLMRSM) {
        const ZORVisPLMRenderingStyleData* pStyle = pVisPLMRSM->GetRenderingStyle(viewMode, styleIndex);
        if (NULL != pStyle) {
          ZORGraphicAttributeSet edgeAtt = pStyle->GetEdgeAtt();
          sp2DRep->ApplyRenderingStyle(edgeAtt);
        }
      }
    }
  }
  return S_OK;
}

HRESULT ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(
    int iPLMViewMode, ZORListPtrZORBaseUnknown& iListOfVisuComponentIn3D, ZORRawCollint& iListOfIndexFor3D,
    ZORFrmWindow* ipWindow) {
  ZORPLMCompOperationScope operation;
  if (NULL == ipWindow) {
    ZOR_REPORT_POINTER("ipWindow");
    return E_INVALIDARG;
  }

  // Only a flag that the window really gives, and that is exactly 1, asks
  // for notifications.
  int mode = 0;
  ZORIPLMCompassFrmWindowMngt_var spWindowMngt(ipWindow);
  if (NULL_var != spWindowMngt) {
    unsigned char flag = 0;
    if (SUCCEEDED(spWindowMngt->GetStyleNotificationFlag(flag)) && 1 == flag) mode = 1;
  }
  return BuildShadingRepresentation(iPLMViewMode, iListOfVisuComponentIn3D, iListOfIndexFor3D, mode);
}

HRESULT ZORPLMCompShadingUtilities::ResetShadingRepresentation(int iPLMViewMode,
                                                               ZORListPtrZORBaseUnknown& iListOfVisuComponentIn3D,
                                                               int iMode) {
  ZORPLMCompOperationScope operation;
  if (!(iPLMViewMode >= 0 && iPLMViewMode < ZORVISPLMMAXVIEWMODE)) {
    ZOR_REPORT_TRUE_MESSAGE("iPLMViewMode>=0 && iPLMViewMode<ZORVISPLMMAXVIEWMODE", ZORViewModeMessage(iPLMViewMode));
    return E_INVALIDARG;
  }

  const unsigned int viewMode = static_cast<unsigned int>(iPLMViewMode);
  const int nbiListOfVisuComponentIn3D = iListOfVisuComponentIn3D.Size();
  for (int position = 1; position <= nbiListOfVisuComponentIn3D; ++position) {
    ZORBaseUnknown* pVisuComponent = iListOfVisuComponentIn3D[position];
    if (NULL == pVisuComponent) continue;

    ZORIPLMCompassNav3DCompliant_var spNav3D;
    ZOR3DPLMBagRep* pBagRep = ZORFindBagRep(pVisuComponent, spNav3D);
    // Style index 0 is the default style of every view mode.
    if (NULL != pBagRep) ZORApplyStyleToBagRep(pVisuComponent, pBagRep, viewMode, 0, iMode);

    ZORIPLMCompass2DRep_var sp2DRep(pVisuComponent);
    if (NULL_var != sp2DRep) sp2DRep->ResetRenderingStyle();
  }
  return S_OK;
}

HRESULT ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(
    ZORListPtrZORBaseUnknown& ioFirstObjectList, ZORListPtrZORBaseUnknown& ioSecondObjectList, ZORFrmWindow* ipWindow) {
  ZORPLMCompOperationScope operation;
  if (NULL == ipWindow) {
    ZOR_REPORT_POINTER("ipWindow");
    return E_INVALIDARG;
  }

  // Each entry carries one hold that its list owns.
  ZORListPtrZORBaseUnknown* pObjectLists[2] = {&ioSecondObjectList, &ioFirstObjectList};
  for (ZORListPtrZORBaseUnknown* pObjectList : pObjectLists) {
    const int nbObjects = pObjectList->Size();
    for (int position = 1; position <= nbObjects; ++position) {
      ZORBaseUnknown*& pObject = (*pObjectList)[position];
      if (NULL == pObject) continue;
      pObject->Release();
      pObject = NULL;
    }
    pObjectList->RemoveAll(ZORCollec::ReleaseAllocation);
  }

  ZORViewer* pViewer = NULL;
  ZORPLMCompBaseUtilities::GetViewerFromPLMCompass(ipWindow, pViewer);
  return SetPLMViewMode(-1, pViewer);
}

HRESULT ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(ZORListValZORBaseUnknown_var& ioShadingInput,
                                                                    ZORListPtrZORBaseUnknown& ioShadingVisu) {
  ZORPLMCompOperationScope operation;
  const int nbioShadingInput = ioShadingInput.Size();
  const int nbioShadingVisu = ioShadingVisu.Size();
  if (nbioShadingInput != nbioShadingVisu) {
    ZOR_REPORT_TRUE("nbioShadingInput==nbioShadingVisu");
    return E_INVALIDARG;
  }

  // One handle for the whole walk: each cast gives up the previous object.
  // From the last position to the first. A removed item gives up its holds
  // when it is visited, the input's first; its positions go when the walk is
  // over, in one pass over each list from the first removed position (none
  // when nothing goes), since removing them one by one would move every
  // later entry each time. The pass runs on every way out, so that no list
  // keeps an entry whose hold is gone; the input's removed handles are empty
  // by then. Room for every mark comes first, so that marking cannot fail.
  ZORRemovedPositions removed(nbioShadingInput);
  ZORScopeGuard closeUp([&] {
    ioShadingInput.RemovePositions(removed, ZORCollec::RemovedValuesEmptied);
    ioShadingVisu.RemovePositions(removed);
  });
  ZORIPLMCompassNav3DCompliant_var spNav3D;
  for (int position = nbioShadingInput; position >= 1; --position) {
    int ghosted = 0;
    spNav3D = ioShadingInput[position];
    ZORBaseUnknown* pVisuComponent = ioShadingVisu[position];
    if (NULL_var != spNav3D && SUCCEEDED(spNav3D->IsGhosted(ghosted)) && 0 != ghosted) {
      ioShadingInput[position] = static_cast<ZORBaseUnknown*>(NULL);
      removed.Mark(position);
      if (NULL != pVisuComponent) pVisuComponent->Release();
    }
  }
  closeUp.RunNow();
  return S_OK;
}

HRESULT ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(ZORListValZORBaseUnknown_var& /*ioShadingInput*/,
                                                                    ZORListPtrZORBaseUnknown& /*ioShadingVisu*/,
                                                                    ZORRawCollint& /*ioShadingNumberChildren*/,
                                                                    ZORRawCollint& /*ioShadingDepthInTree*/,
                                                                    ZORRawCollint& /*oShadingDepthOneCount*/) {
  ZORPLMCompOperationScope operation;
  // Items taken from a tree are not thinned by their ghost state.
  return S_OK;
}

HRESULT ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(ZORListValZORBaseUnknown_var& ioShadingInput,
                                                                     ZORListPtrZORBaseUnknown& ioShadingVisu,
                                                                     ZORRawCollint& ioShadingNumberChildren,
                                                                     ZORRawCollint& ioShadingDepthInTree,
                                                                     ZORRawCollint& oShadingDepthOneCount) {
  ZORPLMCompOperationScope operation;
  // The three int lists are read and written in step: one list given for
  // two of them would lose its entries twice. Compared before the counts
  // are emptied, which would empty such an input too.
  const ZORDistinctListsCheck listChecks[] = {
      {&ioShadingNumberChildren, &ioShadingDepthInTree, "&ioShadingNumberChildren!=&ioShadingDepthInTree"},
      {&ioShadingNumberChildren, &oShadingDepthOneCount, "&ioShadingNumberChildren!=&oShadingDepthOneCount"},
      {&ioShadingDepthInTree, &oShadingDepthOneCount, "&ioShadingDepthInTree!=&oShadingDepthOneCount"}};
  if (!ZORAllListsDistinct(listChecks)) return E_INVALIDARG;
  // Emptied first, so that a refused call leaves no stale counts behind.
  oShadingDepthOneCount.RemoveAll(ZORCollec::KeepAllocation);

  const int nbioShadingInput = ioShadingInput.Size();
  const int nbioShadingVisu = ioShadingVisu.Size();
  const int nbioShadingNumberChildren = ioShadingNumberChildren.Size();
  const int nbioShadingDepthInTree = ioShadingDepthInTree.Size();
  if (!(nbioShadingInput == nbioShadingVisu && nbioShadingInput == nbioShadingNumberChildren &&
        nbioShadingInput == nbioShadingDepthInTree)) {
    ZOR_REPORT_TRUE(
        "nbioShadingInput==nbioShadingVisu && nbioShadingInput==nbioShadingNumberChildren && "
        "nbioShadingInput==nbioShadingDepthInTree");
    return E_INVALIDARG;
  }

  // From the last position to the first: the count of depth-1 items at or
  // after a position is known when that position is reached. A removed item
  // gives up its holds when it is visited, the visu component's first; its
  // positions go when the walk is over, in one pass over each list from the
  // first removed position (none when nothing goes), which runs on every way
  // out; the input's removed handles are empty by then. The room for the
  // marks comes before the counts, so that a count list that cannot be had
  // is left empty.
  ZORRemovedPositions removed(nbioShadingInput);
  // Every entry is either written or removed below.
  oShadingDepthOneCount.Size(nbioShadingInput);
  ZORScopeGuard closeUp([&] {
    ioShadingInput.RemovePositions(removed, ZORCollec::RemovedValuesEmptied);
    ioShadingVisu.RemovePositions(removed);
    ioShadingNumberChildren.RemovePositions(removed);
    ioShadingDepthInTree.RemovePositions(removed);
    oShadingDepthOneCount.RemovePositions(removed);
  });
  int depthOneCount = 0;
  for (int position = nbioShadingInput; position >= 1; --position) {
    if (1 == ioShadingDepthInTree[position]) ++depthOneCount;
    if (0 == ioShadingNumberChildren[position]) {
      oShadingDepthOneCount[position] = depthOneCount;
      continue;
    }
    ZORBaseUnknown* pVisuComponent = ioShadingVisu[position];
    if (NULL != pVisuComponent) pVisuComponent->Release();
    ioShadingInput[position] = static_cast<ZORBaseUnknown*>(NULL);
    removed.Mark(position);
  }
  closeUp.RunNow();
  return S_OK;
}
