// ZORTestShadingSession.h
//
// A session for tests of the compass shading styles: the current workshop,
// the BI service object with its colours, openness contexts with their
// colours, and the user's colour overrides.
//
//   ZORTestShadingSession session;                      // workshop "Shop", BI service object installed
//   session.AddBIColor(0, "BI_Released", 255, 128, 0, 10);
//   session.AddOpennessColor(0, "Open_Public", 10, 20, 30, 40);
//   session.SetColorOverride("Open_Public", 0xFF, 0, 0x80, 0x10);
//   ... build the styles ...
//
// The session's objects belong to the framework session: ZORResetSession()
// (run by the test main after every test) gives them all up, so a test only
// cleans up what it makes itself.
//
// ZORTestBIServiceObject is the BI service object of these sessions: a real
// one whose answers a test can steer (which interfaces it answers, a null
// entry at the end of a view mode's BI colours, a failure to list them) and which counts and records
// the calls of its material manager.
#ifndef ZORTestShadingSession_H
#define ZORTestShadingSession_H

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ZORPLMBIServiceObject.h"
#include "ZORPLMCompQuadrantsOpennessManager.h"
#include "ZORTestReports.h"

// The recorder holds exactly these reports, in this order, without message.
::testing::AssertionResult ZORHasReports(const ZORReportRecorder& iReports, const ZORReportList& iExpected);

// An answer of the openness manager's colour query with lists of the given
// sizes (red, green, blue, transparency, names), whatever the count says.
ZOROpennessColorsAnswer ZORScriptedOpennessColors(const std::vector<int>& iSizes, int iCount, HRESULT iResult);

class ZORFrmWindow;
class ZORPLMBIColor;

class ZORTestBIServiceObject : public ZORPLMBIServiceObject {
 public:
  // One SetMaterialIndexForKey call.
  struct KeyIndex {
    std::string Key;
    unsigned int ViewMode;
    int StyleIndex;
    bool operator==(const KeyIndex& iOther) const {
      return Key == iOther.Key && ViewMode == iOther.ViewMode && StyleIndex == iOther.StyleIndex;
    }
  };

  void SetAnswersCustomization(bool iAnswers) { _AnswersCustomization = iAnswers; }
  void SetAnswersMaterials(bool iAnswers) { _AnswersMaterials = iAnswers; }
  // GetBIColors of the view mode lists a null entry after the colours.
  void SetTrailingNullBIColor(unsigned int iPLMViewMode) { _TrailingNullViewModes.push_back(iPLMViewMode); }
  // GetBIColors of every view mode answers iAnswer and lists nothing, as
  // when it finds no memory (E_OUTOFMEMORY); S_OK lists the colours again.
  void SetBIColorsAnswer(HRESULT iAnswer) { _BIColorsAnswer = iAnswer; }
  // The iCall-th SetMaterialIndexForKey from now (1 is the next) answers
  // iAnswer and keeps nothing.
  void RefuseKeyIndex(int iCall, HRESULT iAnswer) {
    _KeyIndexCallsToRefusal = iCall;
    _KeyIndexRefusal = iAnswer;
  }

  int GetResetCount() const { return _ResetCount; }
  const std::vector<KeyIndex>& GetKeyIndexes() const { return _KeyIndexes; }

  HRESULT GetBIColors(unsigned int iPLMViewMode, ZORListPtrZORPLMBIColor& oListOfBIColors) override;
  HRESULT ResetMaterialIndexes() override;
  HRESULT SetMaterialIndexForKey(ZORString& iColorKey, unsigned int iPLMViewMode, int iStyleIndex) override;

 protected:
  bool AnswersInterface(const IID& iIID) const override;

 private:
  bool _AnswersCustomization = true;
  bool _AnswersMaterials = true;
  std::vector<unsigned int> _TrailingNullViewModes;
  HRESULT _BIColorsAnswer = S_OK;
  int _KeyIndexCallsToRefusal = 0;
  HRESULT _KeyIndexRefusal = S_OK;
  int _ResetCount = 0;
  std::vector<KeyIndex> _KeyIndexes;
};

class ZORTestShadingSession {
 public:
  // The workshop of the session, and the context name under which its
  // openness colours are defined (iWorkshop + "_PLMCompassOpennessContext").
  static constexpr const char* Workshop = "Shop";
  static constexpr const char* OpennessContext = "Shop_PLMCompassOpennessContext";

  // Sets the current workshop, installs a BI service object, defines the
  // workshop's openness context and creates an empty "BI_Preferences".
  ZORTestShadingSession();

  ZORTestBIServiceObject* GetBIServiceObject() const { return _pBIServiceObject; }

  // A BI colour of the view mode, owned by the BI service object.
  ZORPLMBIColor* AddBIColor(unsigned int iPLMViewMode, const char* iKey, int iRed, int iGreen, int iBlue,
                            int iTransparency);
  // An openness colour of the view mode in the workshop's context.
  void AddOpennessColor(unsigned int iPLMViewMode, const char* iName, int iRed, int iGreen, int iBlue,
                        int iTransparency);
  // The user's override of an openness colour, as stored values (any count).
  void SetColorOverride(const char* iName, const std::vector<unsigned int>& iValues);
  // No "BI_Preferences" repository at all.
  static void RemovePreferences();
  // Takes the BI service object out of the session.
  void RemoveBIServiceObject();

 private:
  ZORTestBIServiceObject* _pBIServiceObject = nullptr;
};

#endif
