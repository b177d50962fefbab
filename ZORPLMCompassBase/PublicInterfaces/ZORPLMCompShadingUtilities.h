// ZORPLMCompShadingUtilities.h
//
// Compass shading: graphic materials from colour components, the rendering
// styles of the PLM view modes, the openness context of a workshop, styles
// put on and taken off the displayed objects, a viewer's view mode, and the
// filters that thin the shading inputs.
//
// The road of one refinement colouring:
//
//   ZORRawCollint indexes;
//   ZORPLMCompShadingUtilities::BuildPLMRenderingStylesForRefinement(pWindow, red, green, blue,
//                                                                    transparency, indexes);
//   // view modes 0 to 3 now hold: a default style at index 0, the BI
//   // colours, the openness colours, then the refinement colours, whose
//   // indexes were appended to `indexes` (view mode 0 first).
//   ZORPLMCompShadingUtilities::BuildShadingRepresentationForRefinement(viewMode, visuComponents,
//                                                                       styleIndexes, pWindow);
//   ...
//   ZORPLMCompShadingUtilities::ResetShadingRepresentationForRefinement(objects, others, pWindow);
//
// View modes are 0 to ZORVISPLMMAXVIEWMODE - 1; -1 means no PLM view mode.
// The library keeps no framework object between calls: every manager it gets
// is given back, every hold it takes is given up before it returns, unless it
// goes to the caller. What lasts is the framework's state (registered styles,
// styled representations, loaded openness contexts, a viewpoint's view mode)
// and three online/offline flags of the library.
#ifndef ZORPLMCompShadingUtilities_H
#define ZORPLMCompShadingUtilities_H

#include "ZORCxxStandard.h"

#include "ZORPLMCompassBaseLight.h"
#include "ZORTypes.h"

class ZORBaseUnknown;
class ZORFrmWindow;
class ZORGraphicMaterial;
class ZORListPtrZORBaseUnknown;
class ZORListValZORBaseUnknown_var;
class ZORListValZORString;
class ZORRawCollint;
class ZORString;
class ZORViewer;
class ZORVisPLMRenderingStyleManager;

class ExportedByZORPLMCompassBaseLight ZORPLMCompShadingUtilities {
  friend class ZORPLMCompShadingUtilitiesTestAccess;

 public:
  // Graphic materials.

  // Rebuilds the mesh material of the style registered under (view mode,
  // style index) from a colour on the scale 0 to 255. S_OK, E_FAIL.
  static HRESULT UpdateMaterial(unsigned int iPLMViewMode, int iStyleIndex, int iRed, int iGreen, int iBlue,
                                int iTransparency);

  // Rendering styles.

  // Builds view modes 0 to 3 for the current workshop with the caller's
  // refinement colours; appends the refinement style indexes of each view
  // mode to oListOfIndexInVisPLMRenderingStyleManager.
  static HRESULT BuildPLMRenderingStylesForRefinement(ZORFrmWindow* ipFrmWindow, const ZORRawCollint& iListOfRedRefine,
                                                      const ZORRawCollint& iListOfGreenRefine,
                                                      const ZORRawCollint& iListOfBlueRefine,
                                                      const ZORRawCollint& iListOfTransparencyRefine,
                                                      ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager);
  // Builds view modes 0 to 3 for the named workshop, without refinement
  // colours.
  static HRESULT BuildPLMRenderingStylesForWorkshop(ZORFrmWindow* ipFrmWindow, const ZORString& iWSName);
  // Checks its arguments and answers E_NOTIMPL.
  static HRESULT BuildPLMRenderingStylesForFacet(ZORFrmWindow* ipFrmWindow, ZORBaseUnknown* ipiBUFacet,
                                                 ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager);

  // Openness.

  // Makes sure that the openness context of the workshop (and the current
  // workbench) is loaded, replacing it after an online/offline switch.
  static HRESULT LoadOpennessInformationForWorkshop(ZORFrmWindow* ipFrmWindow, const ZORString& iWSName);

  // View modes and shading representation.

  // Writes the PLM view mode (-1 to ZORVISPLMMAXVIEWMODE - 1) of the viewer's
  // main viewpoint.
  static HRESULT SetPLMViewMode(int iPLMViewMode, ZORViewer*& iViewer);
  // Gives visu component i the style (iPLMViewMode, index i); iMode 1 sends
  // the 3D style as a model notification, any other value sets it directly.
  static HRESULT BuildShadingRepresentation(int iPLMViewMode, ZORListPtrZORBaseUnknown& iListOfVisuComponentIn3D,
                                            ZORRawCollint& iListOfIndexFor3D, int iMode);
  // BuildShadingRepresentation with the mode that the window's compass
  // management asks for.
  static HRESULT BuildShadingRepresentationForRefinement(int iPLMViewMode,
                                                         ZORListPtrZORBaseUnknown& iListOfVisuComponentIn3D,
                                                         ZORRawCollint& iListOfIndexFor3D, ZORFrmWindow* ipWindow);
  // Puts style index 0 back on each visu component and resets its compass 2D
  // representation.
  static HRESULT ResetShadingRepresentation(int iPLMViewMode, ZORListPtrZORBaseUnknown& iListOfVisuComponentIn3D,
                                            int iMode);
  // Gives up the holds of both object lists, empties them, and sets the view
  // mode of the window's compass viewer to -1.
  static HRESULT ResetShadingRepresentationForRefinement(ZORListPtrZORBaseUnknown& ioFirstObjectList,
                                                         ZORListPtrZORBaseUnknown& ioSecondObjectList,
                                                         ZORFrmWindow* ipWindow);

  // Shading input filters.

  // Removes the items whose object declares itself ghosted.
  static HRESULT FilterGhostedGeometryForShading(ZORListValZORBaseUnknown_var& ioShadingInput,
                                                 ZORListPtrZORBaseUnknown& ioShadingVisu);
  // Answers S_OK and changes nothing.
  static HRESULT FilterGhostedGeometryForShading(ZORListValZORBaseUnknown_var& ioShadingInput,
                                                 ZORListPtrZORBaseUnknown& ioShadingVisu,
                                                 ZORRawCollint& ioShadingNumberChildren,
                                                 ZORRawCollint& ioShadingDepthInTree,
                                                 ZORRawCollint& oShadingDepthOneCount);
  // Keeps the terminal items only, and counts for each the items of depth 1
  // at or after its position.
  static HRESULT FilterTerminalGeometryForShading(ZORListValZORBaseUnknown_var& ioShadingInput,
                                                  ZORListPtrZORBaseUnknown& ioShadingVisu,
                                                  ZORRawCollint& ioShadingNumberChildren,
                                                  ZORRawCollint& ioShadingDepthInTree,
                                                  ZORRawCollint& oShadingDepthOneCount);

 private:
  static HRESULT BuilGraphicMaterial(float iColor0R, float iColor0G, float iColor0B, float iColor1R, float iColor1G,
                                     float iColor1B, float iColor2R, float iColor2G, float iColor2B, float iCoef0,
                                     float iCoef1, float iCoef2, float iCoef3, float iCoef5, float iCoef4,
                                     ZORGraphicMaterial*& oMaterial);
  static HRESULT BuilGraphicMaterialFromRBGT(int iRed, int iGreen, int iBlue, int iTransparency,
                                             ZORGraphicMaterial*& oMaterial);
  static HRESULT FillInPLMRenderingStyleManagerForRefinement(
      ZORFrmWindow* ipFrmWindow, unsigned int iPLMViewMode, ZORVisPLMRenderingStyleManager* ipVisPLMRSM,
      const ZORString& iWSName, const ZORRawCollint& iListOfRedRefine, const ZORRawCollint& iListOfGreenRefine,
      const ZORRawCollint& iListOfBlueRefine, const ZORRawCollint& iListOfTransparencyRefine,
      ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager);
  static HRESULT GetAllColorsForOpenness(unsigned int iPLMViewMode, ZORRawCollint& oListOfRed,
                                         ZORRawCollint& oListOfGreen, ZORRawCollint& oListOfBlue,
                                         ZORRawCollint& oListOfTransparency, ZORListValZORString& oListMaterial,
                                         int& oTotalNumberOfColors);
  static void SetIndexesAndOtherColorsInformationForOpenness(unsigned int iPLMViewMode,
                                                             ZORRawCollint& iListOfIndexes);

  // Online state at the start of the previous openness load, at the start of
  // the last one, and whether contexts must be replaced after a switch.
  static unsigned char _IsModeOnlinePrevious;
  static unsigned char _IsModeOnline;
  static unsigned char _bOpennessOfflineOnlineReplaceTodoStatus;
};

#endif
