/*
 * Prepares the session state that shading code reads: the current workshop, the service object for
 * BI colors, an openness context and the preference repository. The constructor sets these up, and
 * the Add and Set methods then fill them with a test's data. ZORTestBIServiceObject passes calls
 * on to the real service object, but logs some of them and can be told to refuse or alter answers.
 * ZORHasReports and ZORScriptedOpennessColors stand apart, as helpers for expected reports and
 * prepared color answers.
 */
#include "ZORTestShadingSession.h"

#include <algorithm>

#include "ZORListPtrZORPLMBIColor.h"
#include "ZORPLMBIColor.h"
#include "ZORPLMCompBaseUtilities.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORPLMCustomizationServices.h"
#include "ZORSysPreferenceRepository.h"
#include "ZORTestReports.h"

::testing::AssertionResult ZORHasReports(const ZORReportRecorder& iReports, const ZORReportList& iExpected) {
  // Equal sizes are required before the loop, so missing and surplus reports both fail and the
  // indexes stay in range.
  if (iReports.Count() != iExpected.size())
    return ::testing::AssertionFailure() << iExpected.size() << " report(s) expected, got:\n" << iReports.Describe();
  // HasAt is called without a message, so a report that carries one does not match, even with the
  // right reporter and expression.
  for (std::size_t i = 0; i < iExpected.size(); ++i) {
    ::testing::AssertionResult result = iReports.HasAt(i, iExpected[i].first, iExpected[i].second);
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

// iSizes gives the list lengths in the order red, green, blue, transparency, names; lengths left
// out leave their lists empty. Values are 10 * list + position, so each list is recognizable:
// sizes {2, 1} give red 0, 1 and green 10. iCount is stored as given, so a test can make it
// disagree with the lists.
ZOROpennessColorsAnswer ZORScriptedOpennessColors(const std::vector<int>& iSizes, int iCount, HRESULT iResult) {
  ZOROpennessColorsAnswer answer;
  ZORRawCollint* components[4] = {&answer.Red, &answer.Green, &answer.Blue, &answer.Transparency};
  for (std::size_t which = 0; which < 4 && which < iSizes.size(); ++which)
    for (int i = 0; i < iSizes[which]; ++i) components[which]->Append(10 * static_cast<int>(which) + i);
  for (int i = 0; iSizes.size() > 4 && i < iSizes[4]; ++i)
    answer.Names.Append(ZORString(("Open_" + std::to_string(i)).c_str()));
  answer.Count = iCount;
  answer.Result = iResult;
  return answer;
}

HRESULT ZORTestBIServiceObject::GetBIColors(unsigned int iPLMViewMode, ZORListPtrZORPLMBIColor& oListOfBIColors) {
  // A scripted failure returns before the caller's list is touched.
  if (_BIColorsAnswer != S_OK) return _BIColorsAnswer;
  HRESULT result = ZORPLMBIServiceObject::GetBIColors(iPLMViewMode, oListOfBIColors);
  // The null entry goes after the real colors, whatever result the real call gave.
  if (std::count(_TrailingNullViewModes.begin(), _TrailingNullViewModes.end(), iPLMViewMode) > 0)
    oListOfBIColors.Append(nullptr);
  return result;
}

HRESULT ZORTestBIServiceObject::ResetMaterialIndexes() {
  ++_ResetCount;
  return ZORPLMBIServiceObject::ResetMaterialIndexes();
}

HRESULT ZORTestBIServiceObject::SetMaterialIndexForKey(ZORString& iColorKey, unsigned int iPLMViewMode,
                                                       int iStyleIndex) {
  // Counts down to a single refusal: 1 refuses the next call, 3 lets two through and refuses the
  // third. At 0 the first test stops the countdown, so later calls go through again. A refused
  // call is neither logged nor passed on.
  if (_KeyIndexCallsToRefusal > 0 && 0 == --_KeyIndexCallsToRefusal) return _KeyIndexRefusal;
  _KeyIndexes.push_back(KeyIndex{iColorKey.GetStdString(), iPLMViewMode, iStyleIndex});
  return ZORPLMBIServiceObject::SetMaterialIndexForKey(iColorKey, iPLMViewMode, iStyleIndex);
}

bool ZORTestBIServiceObject::AnswersInterface(const IID& iIID) const {
  if (iIID == IID_ZORIPLMCustomizationManager) return _AnswersCustomization;
  if (iIID == IID_ZORIPLMMaterialManager) return _AnswersMaterials;
  return true;
}

ZORTestShadingSession::ZORTestShadingSession() {
  ZORPLMCustomizationServices::SetCurrentWorkshop(Workshop);
  _pBIServiceObject = new ZORTestBIServiceObject();
  if (_pBIServiceObject) {
    ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(static_cast<ZORBaseObject*>(_pBIServiceObject));
    // Gives up the creation hold, leaving the session registration to keep the object alive. The
    // member is only a borrowed pointer from here on.
    _pBIServiceObject->Release();
  }
  ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (pManager) {
    pManager->DefineContext(OpennessContext);
    // Each successful GetManager is paired with a Destroy, here and in AddOpennessColor.
    ZORPLMCompQuadrantsOpennessManager::Destroy();
  }
  ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
}

ZORPLMBIColor* ZORTestShadingSession::AddBIColor(unsigned int iPLMViewMode, const char* iKey, int iRed, int iGreen,
                                                 int iBlue, int iTransparency) {
  ZORPLMBIColor* pColor = new ZORPLMBIColor(iKey, iRed, iGreen, iBlue, iTransparency);
  if (!pColor) return nullptr;
  if (_pBIServiceObject) _pBIServiceObject->AddBIColor(iPLMViewMode, pColor);
  // The service object's hold is what keeps the color alive after this, so the returned pointer is
  // borrowed and the caller must not release it.
  pColor->Release();
  return pColor;
}

void ZORTestShadingSession::AddOpennessColor(unsigned int iPLMViewMode, const char* iName, int iRed, int iGreen,
                                             int iBlue, int iTransparency) {
  ZORPLMCompQuadrantsOpennessManager* pManager = ZORPLMCompQuadrantsOpennessManager::GetManager();
  if (!pManager) return;
  pManager->AddContextColor(OpennessContext, iPLMViewMode, iName, iRed, iGreen, iBlue, iTransparency);
  ZORPLMCompQuadrantsOpennessManager::Destroy();
}

void ZORTestShadingSession::SetColorOverride(const char* iName, const std::vector<unsigned int>& iValues) {
  ZORSysPreferenceRepository* pRepository = ZORSysPreferenceRepository::CreatePreferenceRepository("BI_Preferences");
  // The length comes from the vector, so a test can also write an override with an unusual number
  // of values.
  pRepository->WritePreference(iName, iValues.data(), static_cast<int>(iValues.size()));
}

void ZORTestShadingSession::RemovePreferences() { ZORSysPreferenceRepository::DeleteAllRepositories(); }

void ZORTestShadingSession::RemoveBIServiceObject() {
  ZORPLMCompBaseUtilities::SetSessionObjectImplementingBIItfMngt(nullptr);
  // Cleared together with the registration that kept the object alive, so that AddBIColor skips
  // the service object instead of using a stale pointer.
  _pBIServiceObject = nullptr;
}
