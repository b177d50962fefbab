// The shading operations whose lists can grow: the two shading input
// filters (half of the items removed, and none), the styling of the displayed objects
// and its reset, and the styles of the view modes for many refinement
// colours.
//
// The floor of a filter makes the same casts, IsGhosted calls and Release
// calls and then closes up the kept items once each: that move of each kept
// entry is the least a filter in place can do.
#include <vector>

#include "ZORBenchSupport.h"
#include "ZORGraphicAttributeSet.h"
#include "ZORGraphicMaterial.h"
#include "ZORIPLMCompass2DRep.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORPLMBIServiceObject.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORPLMCompassFrmWindow.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORRawCollint.h"
#include "ZORSession.h"
#include "ZORSysPreferenceRepository.h"
#include "ZORViewer.h"
#include "ZORVisPLMRenderingStyleData.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
// The shading lists of the product's parts, as a caller holds them: the
// input list holds each part, the visu list one hold on each visu
// component. The depths alternate 1, 2; every other item has children, or
// none has (all terminal).
struct ZORBenchShadingLists {
  // Both parities follow the zero-based index: position 1 gets no children and depth 1, position 2
  // gets one child and depth 2, position 3 is like position 1 again. With iAllTerminal the child
  // counts are all 0, while the depths still alternate.
  explicit ZORBenchShadingLists(const ZORBenchProduct& iProduct, bool iAllTerminal = false) {
    for (int index = 0; index < iProduct.GetPartCount(); ++index) {
      ZORBenchPart* pPart = iProduct.GetPart(index);
      Input.Append(pPart->AsUnknown());
      // The visu list stores plain pointers, so the hold that each entry stands for is taken by
      // hand here. Either a filter gives it up on removing the entry, or the destructor does.
      pPart->AsVisu()->AddRef();
      Visu.Append(pPart->AsVisu());
      NumberOfChildren.Append(iAllTerminal ? 0 : index % 2);
      Depth.Append(1 + index % 2);
    }
  }
  // Gives up the holds of the entries still in the list. A filter that releases a visu component
  // must therefore also take its entry out, or the component would be released twice.
  ~ZORBenchShadingLists() {
    for (int position = 1; position <= Visu.Size(); ++position)
      if (Visu[position]) Visu[position]->Release();
  }
  // A copy would hold the same plain visu pointers without holds of its own, and both destructors
  // would release them.
  ZORBenchShadingLists(const ZORBenchShadingLists&) = delete;
  ZORBenchShadingLists& operator=(const ZORBenchShadingLists&) = delete;

  ZORListValZORBaseUnknown_var Input;
  ZORListPtrZORBaseUnknown Visu;
  ZORRawCollint NumberOfChildren;
  ZORRawCollint Depth;
  // Stays empty until a terminal filter sizes and fills it.
  ZORRawCollint DepthOneCount;
};

// The heap bytes of the product's shading lists.
long ShadingListBytes(const ZORBenchProduct& iProduct) {
  // The count has to start before the lists are built, and it is read while they are still alive.
  const ZORBenchInputBytes bytes;
  ZORBenchShadingLists lists(iProduct);
  return bytes.Get();
}

// Goes from the last position to the first, giving up the holds of the ghosted items and only
// marking their positions, so no entry moves during the walk. With positions 2 and 4 of four
// ghosted, 4 and then 2 are marked, and closing up leaves the former 1 and 3 as positions 1 and 2
// in both lists.
void GhostFilterFloor(ZORBenchShadingLists& ioLists) {
  const int nbItems = ioLists.Input.Size();
  ZORRemovedPositions removed(nbItems);
  ZORIPLMCompassNav3DCompliant_var spNav3D;
  for (int position = nbItems; position >= 1; --position) {
    // Set back to 0 for each item, so that the answer for one item cannot carry over to the next.
    int ghosted = 0;
    spNav3D = ioLists.Input[position];
    ZORBaseUnknown* pVisuComponent = ioLists.Visu[position];
    // An item is removed only if it has the interface, the call succeeds and the flag is not 0.
    // One that lacks the interface or whose call fails is kept.
    if (NULL_var != spNav3D && SUCCEEDED(spNav3D->IsGhosted(ghosted)) && 0 != ghosted) {
      ioLists.Input[position] = static_cast<ZORBaseUnknown*>(nullptr);
      // The visu entry keeps its pointer after this release. It must not be used again before the
      // closing up drops the marked position.
      if (pVisuComponent) pVisuComponent->Release();
      removed.Mark(position);
    }
  }
  // Both lists are closed up with the same marks, which keeps each part and its visu component at
  // the same position.
  ZORBenchCloseUp(ioLists.Input, removed);
  ZORBenchCloseUp(ioLists.Visu, removed);
}

// Half of the parts ghosted, or none.
void RunGhostFilter(benchmark::State& ioState, bool iFloor, bool iHalfGhosted) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)), 1, iHalfGhosted);
  ZORBenchReportBytes(ioState, product.GetBytes() + ShadingListBytes(product), ioState.range(0));
  for (auto _ : ioState) {
    ioState.PauseTiming();
    // A filter uses up its lists, so each iteration needs new ones. They are built, checked and
    // deleted with the timer paused.
    ZORBenchShadingLists* pLists = new ZORBenchShadingLists(product);
    ioState.ResumeTiming();
    HRESULT rc = S_OK;
    if (iFloor)
      GhostFilterFloor(*pLists);
    else
      rc = ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(pLists->Input, pLists->Visu);
    ioState.PauseTiming();
    // The expected size rounds down for an odd count: of 5 parts, 2 are to be left. In the floor
    // rc stays S_OK, so only the sizes can show an error there.
    const bool wrong = rc != S_OK || pLists->Input.Size() != (iHalfGhosted ? product.GetPartCount() / 2 : product.GetPartCount()) ||
                       pLists->Visu.Size() != pLists->Input.Size();
    // The sizes were read into the flag above, so the lists can go before the test and are given
    // back on the failing path too.
    delete pLists;
    if (wrong) {
      ioState.SkipWithError("unexpected filter result");
      break;
    }
    ioState.ResumeTiming();
  }
}

// The registration takes a function of the state and the floor flag, so the choice of input is
// fixed in small wrappers like these.
void RunFilterGhostedGeometryForShading(benchmark::State& ioState, bool iFloor) { RunGhostFilter(ioState, iFloor, true); }
void RunGhostFilterNoneGhosted(benchmark::State& ioState, bool iFloor) { RunGhostFilter(ioState, iFloor, false); }

// Keeps the items without children and gives each the number of depth 1 items from its own
// position to the end of the unfiltered list. For depths 1, 2, 1, 2 and children 0, 1, 0, 1,
// position 4 is removed, 3 gets 1, 2 is removed and 1 gets 2, so the closed-up counts are 2, 1.
void TerminalFilterFloor(ZORBenchShadingLists& ioLists) {
  const int nbItems = ioLists.Input.Size();
  ioLists.DepthOneCount.RemoveAll(ZORCollec::KeepAllocation);
  ZORRemovedPositions removed(nbItems);
  // The counts are written by position from the end, so the list needs its full size before the
  // walk. Positions of removed items are not written, and the closing up drops them.
  ioLists.DepthOneCount.Size(nbItems);
  int depthOneCount = 0;
  for (int position = nbItems; position >= 1; --position) {
    // Counted before the test on children, so an item of depth 1 that is about to be removed still
    // counts for those before it.
    if (1 == ioLists.Depth[position]) ++depthOneCount;
    if (0 == ioLists.NumberOfChildren[position]) {
      ioLists.DepthOneCount[position] = depthOneCount;
      continue;
    }
    ZORBaseUnknown* pVisuComponent = ioLists.Visu[position];
    if (pVisuComponent) pVisuComponent->Release();
    ioLists.Input[position] = static_cast<ZORBaseUnknown*>(nullptr);
    removed.Mark(position);
  }
  // All five lists are parallel and take the same marks. Leaving one out would pair its entries
  // with the wrong items.
  ZORBenchCloseUp(ioLists.Input, removed);
  ZORBenchCloseUp(ioLists.Visu, removed);
  ZORBenchCloseUp(ioLists.NumberOfChildren, removed);
  ZORBenchCloseUp(ioLists.Depth, removed);
  ZORBenchCloseUp(ioLists.DepthOneCount, removed);
}

// Half of the items with children, or none.
void RunTerminalFilter(benchmark::State& ioState, bool iFloor, bool iAllTerminal) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes() + ShadingListBytes(product), ioState.range(0));
  for (auto _ : ioState) {
    ioState.PauseTiming();
    ZORBenchShadingLists* pLists = new ZORBenchShadingLists(product, iAllTerminal);
    ioState.ResumeTiming();
    HRESULT rc = S_OK;
    if (iFloor)
      TerminalFilterFloor(*pLists);
    else
      rc = ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(
          pLists->Input, pLists->Visu, pLists->NumberOfChildren, pLists->Depth, pLists->DepthOneCount);
    ioState.PauseTiming();
    // The items without children are those at even indexes, so an odd count rounds up: of 5 parts,
    // indexes 0, 2 and 4 stay, which is (5 + 1) / 2 = 3.
    const int nbKept = iAllTerminal ? product.GetPartCount() : (product.GetPartCount() + 1) / 2;
    const bool wrong = rc != S_OK || pLists->DepthOneCount.Size() != nbKept ||
                       pLists->Input.Size() != pLists->DepthOneCount.Size();
    delete pLists;
    if (wrong) {
      ioState.SkipWithError("unexpected filter result");
      break;
    }
    ioState.ResumeTiming();
  }
}

void RunFilterTerminalGeometryForShading(benchmark::State& ioState, bool iFloor) {
  RunTerminalFilter(ioState, iFloor, false);
}
void RunTerminalFilterAllTerminal(benchmark::State& ioState, bool iFloor) { RunTerminalFilter(ioState, iFloor, true); }

// Styles set directly on the bag representations of the visu components.
void RunBuildShadingRepresentation(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  // This list takes no holds of its own. The product is declared before it and so outlives it, and
  // the same lists serve all iterations, since styling does not use them up.
  ZORListPtrZORBaseUnknown visus(0);
  ZORRawCollint indexes(0);
  for (int index = 0; index < product.GetPartCount(); ++index) {
    visus.Append(product.GetPart(index)->AsVisu());
    // Style indexes run 1, 2, 3, 1 and so on, and are never 0.
    indexes.Append(1 + index % 3);
  }
  for (auto _ : ioState) {
    if (!iFloor) {
      if (ZORPLMCompShadingUtilities::BuildShadingRepresentation(2, visus, indexes, 0) != S_OK) {
        ioState.SkipWithError("unexpected result");
        // Returns instead of leaving the loop, because the check after the loop would otherwise
        // run on representations that may not be styled.
        return;
      }
      continue;
    }
    for (int position = 1; position <= visus.Size(); ++position) {
      const unsigned int styleIndex = static_cast<unsigned int>(indexes[position]);
      ZORBaseUnknown* pVisuComponent = visus[position];
      ZORIPLMCompassNav3DCompliant_var spNav3D(pVisuComponent);
      ZOR3DPLMBagRep* pBagRep = nullptr;
      spNav3D->GetBagRep(pBagRep);
      pBagRep->SetPLMRenderingStyle(2, styleIndex);
      // The resulting handle is not read; the floor only pays for the cast.
      ZORIPLMCompass2DRep_var sp2DRep(pVisuComponent);
    }
  }
  // The first and the last visu component carry their styles.
  for (const int position : {1, visus.Size()}) {
    // Starts at 0, which is no expected style, so an output left unwritten fails the comparison.
    // Positions count from 1 and parts from 0, hence the position - 1 below: with 4 parts,
    // position 4 is part 3 and must carry style 1.
    unsigned int styleIndex = 0;
    ZOR3DPLMBagRep* pBagRep = product.GetPart(position - 1)->GetOwnBagRep();
    if (!pBagRep->GetPLMRenderingStyle(2, styleIndex) || styleIndex != static_cast<unsigned int>(indexes[position])) {
      ioState.SkipWithError("unexpected style");
      return;
    }
  }
}

// The two lists of held objects given up, and the compass viewer's view
// mode set to -1.
void RunResetShadingRepresentationForRefinement(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  ZORViewer viewer;
  ZORPLMCompassFrmWindow* pWindow = new ZORPLMCompassFrmWindow("Product1");
  // The window is given a pointer to a local viewer. The viewer is declared first and the window
  // is released before the function ends, so the pointer stays good while the window is in use
  // here.
  pWindow->SetCompassViewer(&viewer);
  for (auto _ : ioState) {
    ioState.PauseTiming();
    ZORListPtrZORBaseUnknown first(0), second(0);
    for (int index = 0; index < product.GetPartCount(); ++index) {
      ZORBaseUnknown* pObject = product.GetPart(index)->AsUnknown();
      // One hold for the list entry, which the timed part gives up. Even indexes go to the first
      // list and odd ones to the second, so 5 parts split into 3 and 2.
      pObject->AddRef();
      (index % 2 ? second : first).Append(pObject);
    }
    ioState.ResumeTiming();
    if (!iFloor) {
      if (ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(first, second, pWindow) != S_OK ||
          first.Size() != 0 || second.Size() != 0) {
        ioState.SkipWithError("unexpected result");
        break;
      }
      // The timer keeps running to the end of the iteration, so the destruction of the two lists,
      // empty by then, is timed in both variants.
      continue;
    }
    // The holds must be given up before the lists are emptied, as the lists of plain pointers
    // would otherwise lose the only record of them.
    for (ZORListPtrZORBaseUnknown* pList : {&second, &first}) {
      for (int position = 1; position <= pList->Size(); ++position) {
        (*pList)[position]->Release();
        (*pList)[position] = nullptr;
      }
      pList->RemoveAll(ZORCollec::ReleaseAllocation);
    }
    ZORViewer* pViewer = nullptr;
    ZORPLMCompBaseUtilities::GetViewerFromPLMCompass(pWindow, pViewer);
    if (ZORPLMCompShadingUtilities::SetPLMViewMode(-1, pViewer) != S_OK || first.Size() != 0 || second.Size() != 0) {
      ioState.SkipWithError("unexpected result");
      break;
    }
  }
  // Reached after a failure as well, since the loop is left by break.
  pWindow->Release();
}

// The styles of view modes 0 to 3 for n refinement colours: n materials per
// view mode. The floor builds the same materials and records and hands the
// same arrays to the manager.
void RunBuildPLMRenderingStylesForRefinement(benchmark::State& ioState, bool iFloor) {
  const int nbColors = static_cast<int>(ioState.range(0));
  ZORPLMCustomizationServices::SetCurrentWorkshop("Shop");
  ZORPLMBIServiceObject* pService = new ZORPLMBIServiceObject();
  ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(static_cast<ZORBaseObject*>(pService));
  pService->Release();
  ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
  ZORPLMCompassFrmWindow* pWindow = new ZORPLMCompassFrmWindow("Product1");
  ZORRawCollint red(0), green(0), blue(0), transparency(0);
  for (int index = 0; index < nbColors; ++index) {
    // The index is split into base 256 digits, so the colours stay distinct up to 2^24 of them.
    // Index 70000 gives red 112, green 17 and blue 1.
    red.Append(index % 256);
    green.Append(index / 256 % 256);
    blue.Append(index / 65536 % 256);
    transparency.Append(0);
  }
  for (auto _ : ioState) {
    // New for each iteration, because indexes are appended for all four view modes and the size is
    // checked: 10 colours must give 40 entries.
    ZORRawCollint styleIndexes(0);
    if (!iFloor) {
      if (ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(pWindow, red, green, blue, transparency,
                                                                           styleIndexes) != S_OK ||
          styleIndexes.Size() != 4 * nbColors) {
        ioState.SkipWithError("unexpected styles");
        break;
      }
      continue;
    }
    ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
    bool failed = false;
    for (unsigned int viewMode = 0; viewMode < 4; ++viewMode) {
      // One entry more than there are colours, because styles are numbered from 1. Entry 0 keeps
      // what its constructor gave it, but counts in the size handed to the manager.
      ZORVisPLMRenderingStyleData* pStyles = new ZORVisPLMRenderingStyleData[static_cast<std::size_t>(nbColors) + 1];
      for (int position = 1; position <= nbColors; ++position) {
        // Brings values of 0 to 255 into the range 0 to 1; the shininess of 150 becomes about
        // 0.59.
        const float factor = 1.0f / 255.0f;
        ZORGraphicMaterial* pMaterial = new ZORGraphicMaterial();
        pMaterial->SetColor(ZORAmbientColor, red[position] * factor, green[position] * factor, blue[position] * factor);
        pMaterial->SetColor(ZORDiffuseColor, red[position] * factor, green[position] * factor, blue[position] * factor);
        pMaterial->SetColor(ZORSpecularColor, 0.25f, 0.25f, 0.25f);
        pMaterial->SetCoefficient(ZORAmbientCoefficient, 1.0f);
        pMaterial->SetCoefficient(ZORDiffuseCoefficient, 1.0f);
        pMaterial->SetCoefficient(ZORSpecularCoefficient, 1.0f);
        pMaterial->SetCoefficient(ZORTransparencyCoefficient, transparency[position] * factor);
        pMaterial->SetCoefficient(ZORReflectivityCoefficient, 0.0f);
        pMaterial->SetCoefficient(ZORShininessCoefficient, 150.0f * factor);
        pMaterial->SetMaterialPropertiesActivation(1);
        pStyles[position].SetMeshMaterial(pMaterial);
        // Comes after the style has been given the material, and is the last use of the pointer
        // here.
        pMaterial->Destroy();
        // Red goes into the top byte of the second word, 255 giving 0xFF000000. The cast to
        // unsigned comes before the shift because 255 << 24 does not fit a signed int.
        pStyles[position].SetEdgeAtt(ZORGraphicAttributeSet(0xFF041400u, static_cast<unsigned>(red[position]) << 24));
        pStyles[position].SetEdgeVisibility(0);
        // Each view mode appends the same run, so 3 colours give 1, 2, 3 four times over.
        styleIndexes.Append(position);
      }
      if (pManager->SetRenderingStyles(viewMode, pStyles, static_cast<unsigned int>(nbColors) + 1) != S_OK) failed = true;
    }
    ZORVisPLMRenderingStyleManager::Destroy();
    if (failed || styleIndexes.Size() != 4 * nbColors) {
      ioState.SkipWithError("unexpected styles");
      break;
    }
  }
  pWindow->Release();
  // The setup went through static calls, whose effects do not end with this function's locals, so
  // the session is reset here, after a failed run too.
  ZORResetSession();
}

// The array exists for its initialisers: registering happens while it is being initialised, and
// its values are not read.
[[maybe_unused]] const bool kRegistered[] = {
    ZORRegisterBenchmark("FilterGhostedGeometryForShading", RunFilterGhostedGeometryForShading),
    ZORRegisterBenchmark("FilterGhostedGeometryForShading none ghosted", RunGhostFilterNoneGhosted),
    ZORRegisterBenchmark("FilterTerminalGeometryForShading", RunFilterTerminalGeometryForShading),
    ZORRegisterBenchmark("FilterTerminalGeometryForShading all terminal", RunTerminalFilterAllTerminal),
    ZORRegisterBenchmark("BuildShadingRepresentation", RunBuildShadingRepresentation),
    ZORRegisterBenchmark("ResetShadingRepresentationForRefinement", RunResetShadingRepresentationForRefinement),
    ZORRegisterBenchmark("BuildPLMRenderingStylesForRefinement", RunBuildPLMRenderingStylesForRefinement),
};
}  // namespace
