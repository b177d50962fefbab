// ZORPLMCompShadingUtilitiesTestAccess.h
//
// The tests' way to the private operations and the online/offline flags of
// ZORPLMCompShadingUtilities (a friend of the class).
//
//   ZORShadingFlags saved = ZORPLMCompShadingUtilitiesTestAccess::GetFlags();
//   ZORPLMCompShadingUtilitiesTestAccess::SetFlags({1, 1, 0});
//   ...
//   ZORPLMCompShadingUtilitiesTestAccess::SetFlags(saved);   // the flags outlive the test
#ifndef ZORPLMCompShadingUtilitiesTestAccess_H
#define ZORPLMCompShadingUtilitiesTestAccess_H

#include <ostream>

#include "ZORPLMCompShadingUtilities.h"

// The three flags: _IsModeOnlinePrevious, _IsModeOnline and
// _bOpennessOfflineOnlineReplaceTodoStatus.
struct ZORShadingFlags {
  // The order of the fields is part of the contract: SetFlags({1, 1, 0}) and GetFlags fill them by
  // position. None has a default value, so a variable declared without braces holds indeterminate
  // bytes.
  unsigned char Previous;
  unsigned char Online;
  unsigned char ReplaceTodo;
  // Compares the raw bytes, not their truth: 1 and 2 both mean true but count as different.
  bool operator==(const ZORShadingFlags& iOther) const {
    return Previous == iOther.Previous && Online == iOther.Online && ReplaceTodo == iOther.ReplaceTodo;
  }
};

// Has to stay in the namespace of ZORShadingFlags, where GoogleTest finds it by argument-dependent
// lookup and prints the flags of a failed comparison.
inline std::ostream& operator<<(std::ostream& ioStream, const ZORShadingFlags& iFlags) {
  // Without the int casts an unsigned char would be written as a character; {1, 1, 0} gives "(P 1,
  // M 1, T 0)".
  return ioStream << "(P " << int(iFlags.Previous) << ", M " << int(iFlags.Online) << ", T "
                  << int(iFlags.ReplaceTodo) << ")";
}

class ZORPLMCompShadingUtilitiesTestAccess {
 public:
  // iCoef5 comes before iCoef4. All are floats, so a swap compiles silently: a call ending in
  // 0.2f, 0.0f, 0.5882353f passes 0.5882353f as iCoef4.
  static HRESULT BuilGraphicMaterial(float iColor0R, float iColor0G, float iColor0B, float iColor1R, float iColor1G,
                                     float iColor1B, float iColor2R, float iColor2G, float iColor2B, float iCoef0,
                                     float iCoef1, float iCoef2, float iCoef3, float iCoef5, float iCoef4,
                                     ZORGraphicMaterial*& oMaterial) {
    return ZORPLMCompShadingUtilities::BuilGraphicMaterial(iColor0R, iColor0G, iColor0B, iColor1R, iColor1G, iColor1B,
                                                           iColor2R, iColor2G, iColor2B, iCoef0, iCoef1, iCoef2,
                                                           iCoef3, iCoef5, iCoef4, oMaterial);
  }
  // Nothing is checked or clamped here; out-of-range components reach the class as given.
  static HRESULT BuilGraphicMaterialFromRBGT(int iRed, int iGreen, int iBlue, int iTransparency,
                                             ZORGraphicMaterial*& oMaterial) {
    return ZORPLMCompShadingUtilities::BuilGraphicMaterialFromRBGT(iRed, iGreen, iBlue, iTransparency, oMaterial);
  }
  // The four colour lists are parallel: position n of each makes up one colour. The caller keeps
  // its hold on the manager and gives it back with Destroy, even when the call throws.
  static HRESULT FillInPLMRenderingStyleManagerForRefinement(
      ZORFrmWindow* ipFrmWindow, unsigned int iPLMViewMode, ZORVisPLMRenderingStyleManager* ipVisPLMRSM,
      const ZORString& iWSName, const ZORRawCollint& iListOfRedRefine, const ZORRawCollint& iListOfGreenRefine,
      const ZORRawCollint& iListOfBlueRefine, const ZORRawCollint& iListOfTransparencyRefine,
      ZORRawCollint& oListOfIndexInVisPLMRenderingStyleManager) {
    return ZORPLMCompShadingUtilities::FillInPLMRenderingStyleManagerForRefinement(
        ipFrmWindow, iPLMViewMode, ipVisPLMRSM, iWSName, iListOfRedRefine, iListOfGreenRefine, iListOfBlueRefine,
        iListOfTransparencyRefine, oListOfIndexInVisPLMRenderingStyleManager);
  }
  static HRESULT GetAllColorsForOpenness(unsigned int iPLMViewMode, ZORRawCollint& oListOfRed,
                                         ZORRawCollint& oListOfGreen, ZORRawCollint& oListOfBlue,
                                         ZORRawCollint& oListOfTransparency, ZORListValZORString& oListMaterial,
                                         int& oTotalNumberOfColors) {
    return ZORPLMCompShadingUtilities::GetAllColorsForOpenness(iPLMViewMode, oListOfRed, oListOfGreen, oListOfBlue,
                                                               oListOfTransparency, oListMaterial,
                                                               oTotalNumberOfColors);
  }
  // The list is a non-const reference, so a temporary does not bind. With no HRESULT, a test sees
  // a failure only through the reports or the recorded indexes.
  static void SetIndexesAndOtherColorsInformationForOpenness(unsigned int iPLMViewMode,
                                                             ZORRawCollint& iListOfIndexes) {
    ZORPLMCompShadingUtilities::SetIndexesAndOtherColorsInformationForOpenness(iPLMViewMode, iListOfIndexes);
  }

  // Returns a copy, which later SetFlags calls leave unchanged, so it can serve to restore the
  // state.
  static ZORShadingFlags GetFlags() {
    return ZORShadingFlags{ZORPLMCompShadingUtilities::_IsModeOnlinePrevious, ZORPLMCompShadingUtilities::_IsModeOnline,
                           ZORPLMCompShadingUtilities::_bOpennessOfflineOnlineReplaceTodoStatus};
  }
  // Overwrites all three flags; to change one, start from the result of GetFlags.
  static void SetFlags(const ZORShadingFlags& iFlags) {
    ZORPLMCompShadingUtilities::_IsModeOnlinePrevious = iFlags.Previous;
    ZORPLMCompShadingUtilities::_IsModeOnline = iFlags.Online;
    ZORPLMCompShadingUtilities::_bOpennessOfflineOnlineReplaceTodoStatus = iFlags.ReplaceTodo;
  }
};

#endif
