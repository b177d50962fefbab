// Why an object has no colour (see ZORHostColourReason.h). Each reason is
// made of the run's own facts, in the order a reader follows them: what the
// object asked for, why that found nothing, what it shows instead.
#include "outputs/page/ZORHostColourReason.h"

#include <string_view>

namespace {

// Sizes _Shading: modes 0 to 4 have a slot. The constructor drops a mode outside that range, and
// FindShading answers null for it.
const int kViewModeCount = 5;

// Packs both numbers into one map key, the view mode in the high 32 bits and the index in the low
// 32: mode 2 with index 5 gives 0x200000005. The mask keeps a negative index from spreading its
// sign bits over the view mode, so -1 fills just the low half.
long long RowKey(int iViewMode, long long iIndex) {
  return (static_cast<long long>(iViewMode) << 32) | (iIndex & 0xffffffffLL);
}

bool EndsWith(std::string_view iText, std::string_view iEnd) {
  return iText.size() >= iEnd.size() && iText.substr(iText.size() - iEnd.size()) == iEnd;
}

// The cast to unsigned gives the hexadecimal text the bits of a failing, negative result:
// -2147467259 goes in as 0x80004005.
std::string ResultText(const ZORHostCall& iCall) {
  return ZORHostResultName(iCall.Result) + " (" + ZORHostHex(static_cast<uint32_t>(iCall.Result)) + ")";
}

// Empty without reports, so callers append it unconditionally. Two reports A and B give ",
// reporting A; B", ready to follow the result's text.
std::string ReportsText(const ZORHostCall& iCall) {
  std::string text;
  for (const ZORHostAssertion& report : iCall.Reports)
    text += (text.empty() ? ", reporting " : "; ") + ZORHostReportText(report);
  return text;
}

// Why a colour found no style in a view mode. The reasons name no view
// mode: the page shows one reason for all the view modes it holds in.
std::string MissingStyleCause(const ZORHostColourFacts& iFacts, const ZORHostObjectResult& iObject, int iViewMode) {
  const ZORHostResults& results = iFacts.GetResults();
  const ZORHostCall* pBuilding = iFacts.GetStyleBuilding();
  // The causes are tested from the earliest to the latest, and the first that holds is returned.
  // Each later test therefore relies on the earlier ones: the tables are looked at once the build
  // is known to have run and not failed.
  if (!pBuilding) return "the styles step did not run, so no style was built";
  std::string cause;
  if (pBuilding->Result < 0) {
    cause = "BuildPLMRenderingStylesForRefinement returned " + ResultText(*pBuilding) + ReportsText(*pBuilding);
    if (!results.HasWorkshop) cause += ": no workshop is current, and the styles are built for the current workshop";
    return cause;
  }
  bool openness = iObject.StyleChoice.rfind("openness ", 0) == 0;
  if (openness && !results.HasWorkshop) return "no workshop is current, so no openness context was loaded";
  if (openness && results.OpennessContextsLoaded.empty()) return "no openness context was loaded for the workshop";
  // Starts true so that a view mode with no table at all gets the same answer as one whose table
  // has no rows.
  bool tableEmpty = true;
  for (const ZORHostStyleTable& table : results.StyleTables)
    if (table.ViewMode == iViewMode && !table.Rows.empty()) tableEmpty = false;
  if (tableEmpty) return "the view mode was not given styles";
  return "no style of the view mode is made for that colour";
}

}  // namespace

ZORHostColourFacts::ZORHostColourFacts(const ZORHostResults& iResults)
    : _Results(iResults), _Shading(kViewModeCount, nullptr) {
  // The map points at the rows inside the results instead of copying them. If an index comes twice
  // in a view mode, emplace keeps the first row.
  for (const ZORHostStyleTable& table : iResults.StyleTables)
    for (const ZORHostStyleRow& row : table.Rows) _Rows.emplace(RowKey(table.ViewMode, row.Index), &row);
  // The shading calls come as SetPLMViewMode then the build, view mode
  // after view mode, in the order of the run's view modes.
  std::size_t next = 0;
  for (const ZORHostCall& call : iResults.Calls) {
    if (EndsWith(call.Operation, "::BuildPLMRenderingStylesForRefinement")) _pStyleBuilding = &call;
    if (EndsWith(call.Operation, "::BuildShadingRepresentationForRefinement") && next < iResults.ViewModes.size()) {
      // The position moves on even when the mode has no slot, so a dropped mode does not shift the
      // calls after it. With view modes 0, 7 and 3, the second call is dropped and the third still
      // lands in slot 3.
      int mode = iResults.ViewModes[next++];
      if (mode >= 0 && mode < kViewModeCount) _Shading[static_cast<std::size_t>(mode)] = &call;
    }
  }
}

const ZORHostStyleRow* ZORHostColourFacts::FindRow(int iViewMode, int iIndex) const {
  auto found = _Rows.find(RowKey(iViewMode, iIndex));
  return found == _Rows.end() ? nullptr : found->second;
}

const ZORHostCall* ZORHostColourFacts::FindShading(int iViewMode) const {
  return iViewMode >= 0 && iViewMode < kViewModeCount ? _Shading[static_cast<std::size_t>(iViewMode)] : nullptr;
}

std::string ZORHostReportText(const ZORHostAssertion& iReport) {
  std::string text =
      iReport.Reporter + ": " + iReport.Expression + " (" + iReport.File + ":" + std::to_string(iReport.Line) + ")";
  if (iReport.HasMessage) text += ": " + iReport.Message;
  return text;
}

std::string ZORHostNoColourReason(const ZORHostColourFacts& iFacts, const ZORHostObjectResult& iObject,
                                  const ZORHostObjectViewStyle& iStyle) {
  const int mode = iStyle.ViewMode;
  std::string twoD;
  if (iStyle.Styled2D)
    twoD = " Its compass 2D representation shows the edge colour " + ZORHostHex(iStyle.Color2D) + ".";
  if (iStyle.Shown3D < 0) {
    if (iObject.Visu != "bag") return "Its 3D representation is a plain one, which takes no rendering style." + twoD;
    std::string text = "No rendering style was put on its 3D bag representation";
    if (const ZORHostCall* pShading = iFacts.FindShading(mode))
      text += ": BuildShadingRepresentationForRefinement returned " + ResultText(*pShading) + ReportsText(*pShading);
    return text + "." + twoD;
  }
  const ZORHostStyleRow* pRow = iFacts.FindRow(mode, iStyle.Shown3D);
  // A style with a material ends the search whatever was requested: an object that fell back to
  // style 0 has no reason to give if style 0 has a material.
  if (pRow && pRow->HasMaterial) return std::string();

  std::string text;
  // The first case that fits wins, so a missing style is explained before the default or a
  // differing request is considered. A request for 7 that shows 0 without being marked missing
  // gives "It asked for style 7 and shows style 0."
  if (iStyle.MissingStyle)
    text = "Its colour, " + iObject.StyleChoice +
           ", has no style in the view mode: " + MissingStyleCause(iFacts, iObject, mode) +
           ". The host asked for the default style 0 instead.";
  else if (iObject.StyleChoice == "default")
    text = "The scene gives it no BI, openness or refinement colour: it asks for the default style 0.";
  else if (iStyle.Requested != iStyle.Shown3D)
    text = "It asked for style " + std::to_string(iStyle.Requested) + " and shows style " +
           std::to_string(iStyle.Shown3D) + ".";
  else
    text = "It shows style " + std::to_string(iStyle.Shown3D) + ".";
  if (!pRow)
    text +=
        " Style " + std::to_string(iStyle.Shown3D) + " is not in the view mode's style table, so it gives no colour.";
  else
    text +=
        " Style " + std::to_string(iStyle.Shown3D) + " (" + pRow->Group + ") has no material, so it gives no colour.";
  return text + twoD;
}

std::string ZORHostUnshadedReason(const ZORHostColourFacts& iFacts, const ZORHostObjectResult& iObject) {
  // Display comes before shading: an object that is not displayed gets that reason even when the
  // shading step did not run either.
  if (!iObject.Displayed)
    return iObject.Visu == "none" ? "It is not displayed: it has no 3D visualization, so it takes no style."
                                  : "It is not displayed: the session made no displayed object of it.";
  if (!ZORHostStepRan(iFacts.GetResults(), "shading"))
    return "The shading step did not run, so no view mode put a style on it.";
  return std::string();
}
