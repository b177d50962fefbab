// ZORHostColourReason.h
//
// Why an object shows no colour, in words, from what the run found: the
// style building that failed and its report, the workshop that was not
// there, the colour that has no style in a view mode, the plain
// representation that takes no style, the default style without material.
//
//   ZORHostColourFacts facts(results);
//   std::string why = ZORHostNoColourReason(facts, object, object.Styles[0]);
//   if (!why.empty()) ...;          // empty: it shows the colour of a style
//
// The facts borrow the results, which must outlive them.
#ifndef ZORHostColourReason_H
#define ZORHostColourReason_H

#include <string>
#include <unordered_map>
#include <vector>

#include "run/ZORHostResults.h"

class ZORHostColourFacts {
 public:
  explicit ZORHostColourFacts(const ZORHostResults& iResults);

  const ZORHostResults& GetResults() const { return _Results; }
  // The style record of a view mode, or null.
  const ZORHostStyleRow* FindRow(int iViewMode, int iIndex) const;
  // The call that built the styles, or null when the step did not run.
  const ZORHostCall* GetStyleBuilding() const { return _pStyleBuilding; }
  // The shading call of a view mode, or null.
  const ZORHostCall* FindShading(int iViewMode) const;

 private:
  const ZORHostResults& _Results;
  // The style records by view mode and index: a product may have a style
  // per CAD colour, and every object looks its style up.
  std::unordered_map<long long, const ZORHostStyleRow*> _Rows;
  const ZORHostCall* _pStyleBuilding = nullptr;
  std::vector<const ZORHostCall*> _Shading;  // per view mode 0 to 4
};

// "Check_TRUE_Failed__: S_OK==RC (ZORPLMCompShadingUtilities.cpp:223)", with
// ": message" when the report has one.
std::string ZORHostReportText(const ZORHostAssertion& iReport);

// Empty when the object shows the colour of a style in the view mode.
std::string ZORHostNoColourReason(const ZORHostColourFacts& iFacts, const ZORHostObjectResult& iObject,
                                  const ZORHostObjectViewStyle& iStyle);

// Why the object has no style in any view mode (not displayed, not shaded);
// empty when it was shaded.
std::string ZORHostUnshadedReason(const ZORHostColourFacts& iFacts, const ZORHostObjectResult& iObject);

#endif
