#include "ZORHostJsonWriter.h"

namespace {

ZORHostJson ResultJson(int32_t iResult) {
  return {{"name", ZORHostResultName(iResult)}, {"hex", ZORHostHex(static_cast<uint32_t>(iResult))}};
}

ZORHostJson OptionalText(bool iHas, const std::string& iText) {
  return iHas ? ZORHostJson(iText) : ZORHostJson(nullptr);
}

ZORHostJson CallJson(const ZORHostCall& iCall) {
  ZORHostJson call = {{"step", iCall.Step}, {"operation", iCall.Operation}, {"arguments", iCall.Arguments}};
  call["result"] = iCall.HasResult ? ResultJson(iCall.Result) : ZORHostJson(nullptr);
  ZORHostJson reports = ZORHostJson::array();
  for (const ZORHostAssertion& report : iCall.Reports)
    reports.push_back({{"reporter", report.Reporter},
                       {"expression", report.Expression},
                       {"file", report.File},
                       {"line", report.Line},
                       {"message", OptionalText(report.HasMessage, report.Message)}});
  call["reports"] = reports;
  call["trace"] = iCall.Trace;
  return call;
}

ZORHostJson StyleRowJson(const ZORHostStyleRow& iRow) {
  ZORHostJson row = {{"index", iRow.Index}, {"group", iRow.Group}};
  row["name"] = iRow.Name.empty() ? ZORHostJson(nullptr) : ZORHostJson(iRow.Name);
  row["rgba"] = iRow.HasMaterial ? ZORHostJson::array({iRow.Red, iRow.Green, iRow.Blue, iRow.Transparency})
                                 : ZORHostJson(nullptr);
  row["edgeColor"] = ZORHostHex(iRow.EdgeColor);
  row["edgeAttributes"] = ZORHostHex(iRow.EdgeAttributes);
  row["edgeVisibility"] = iRow.EdgeVisibility;
  return row;
}

ZORHostJson ObjectJson(const ZORHostObjectResult& iObject) {
  ZORHostJson object = {{"name", iObject.Name},
                        {"parent", iObject.Parent.empty() ? ZORHostJson(nullptr) : ZORHostJson(iObject.Parent)},
                        {"depth", iObject.Depth},
                        {"kind", iObject.Kind},
                        {"visu", iObject.Visu},
                        {"displayed", iObject.Displayed},
                        {"colour", iObject.StyleChoice}};
  ZORHostJson styles = ZORHostJson::array();
  for (const ZORHostObjectViewStyle& style : iObject.Styles) {
    ZORHostJson entry = {{"viewMode", style.ViewMode}, {"requested", style.Requested},
                         {"missingStyle", style.MissingStyle}};
    entry["shown3D"] = style.Shown3D < 0 ? ZORHostJson(nullptr) : ZORHostJson(style.Shown3D);
    entry["via"] = style.Via.empty() ? ZORHostJson(nullptr) : ZORHostJson(style.Via);
    entry["style2D"] = style.Styled2D ? ZORHostJson(ZORHostHex(style.Color2D)) : ZORHostJson(nullptr);
    styles.push_back(entry);
  }
  object["styles"] = styles;
  ZORHostJson reset = ZORHostJson::array();
  for (int shown : iObject.ResetShown3D) reset.push_back(shown < 0 ? ZORHostJson(nullptr) : ZORHostJson(shown));
  object["afterReset"] = {{"shown3D", reset}, {"styled2D", iObject.ResetStyled2D}};
  object["notifications"] = iObject.Notifications;
  return object;
}

ZORHostJson ShadingItemsJson(const std::vector<ZORHostShadingItem>& iItems, bool iWithCount) {
  ZORHostJson items = ZORHostJson::array();
  for (const ZORHostShadingItem& item : iItems) {
    ZORHostJson entry = {{"name", item.Name}, {"depth", item.Depth}, {"children", item.Children}};
    if (iWithCount) entry["depthOneCount"] = item.DepthOneCount;
    items.push_back(entry);
  }
  return items;
}

}  // namespace

ZORHostJson ZORHostResultsToJson(const ZORHostResults& iResults) {
  ZORHostJson document = ZORHostJson::object();
  document["scene"] = {{"name", iResults.SceneName}, {"source", iResults.SceneSource}};
  document["session"] = {{"workshop", OptionalText(iResults.HasWorkshop, iResults.Workshop)},
                         {"workbench", OptionalText(iResults.HasWorkbench, iResults.Workbench)},
                         {"online", iResults.Online},
                         {"styleNotifications", iResults.StyleNotifications},
                         {"pathDump", iResults.DebugFlag}};
  document["viewModes"] = iResults.ViewModes;
  document["steps"] = iResults.Steps;

  ZORHostJson calls = ZORHostJson::array();
  for (const ZORHostCall& call : iResults.Calls) calls.push_back(CallJson(call));
  document["calls"] = calls;

  ZORHostJson selection = ZORHostJson::object();
  selection["kept"] = iResults.KeptObjects;
  for (const ZORHostPathList& list : iResults.PathLists)
    selection[list.Key] = list.Made ? ZORHostJson(list.Paths) : ZORHostJson(nullptr);
  document["selection"] = selection;

  ZORHostJson tables = ZORHostJson::array();
  for (const ZORHostStyleTable& table : iResults.StyleTables) {
    ZORHostJson rows = ZORHostJson::array();
    for (const ZORHostStyleRow& row : table.Rows) rows.push_back(StyleRowJson(row));
    tables.push_back({{"viewMode", table.ViewMode}, {"styles", rows}});
  }
  document["styles"] = {{"refinementIndexes", iResults.RefinementIndexes},
                        {"opennessContextsLoaded", iResults.OpennessContextsLoaded},
                        {"addContextCalls", iResults.AddContextCalls},
                        {"replaceContextCalls", iResults.ReplaceContextCalls},
                        {"tables", tables}};

  ZORHostJson objects = ZORHostJson::array();
  for (const ZORHostObjectResult& object : iResults.Objects) objects.push_back(ObjectJson(object));
  document["objects"] = objects;
  document["viewerAfterReset"] = iResults.HasViewer ? ZORHostJson(iResults.ViewerViewModeAfterReset)
                                                    : ZORHostJson(nullptr);

  if (iResults.FiltersRan)
    document["shadingFilters"] = {{"inputs", ShadingItemsJson(iResults.ShadingInputs, false)},
                                  {"afterGhostFilter", iResults.AfterGhostFilter},
                                  {"afterTerminalFilter", ShadingItemsJson(iResults.AfterTerminalFilter, true)}};
  else
    document["shadingFilters"] = nullptr;

  if (iResults.SimulationRan)
    document["simulation"] = {{"highlightedBefore", iResults.HighlightedBefore},
                              {"saved", iResults.Saved},
                              {"highlightedDuring", iResults.HighlightedDuringSimulation},
                              {"repPaths", iResults.RepPaths},
                              {"highlightedAfter", iResults.HighlightedAfter}};
  else
    document["simulation"] = nullptr;

  document["notes"] = iResults.Notes;
  document["leaks"] = iResults.Leaks;
  return document;
}
