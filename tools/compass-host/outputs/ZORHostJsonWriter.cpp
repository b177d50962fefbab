// The results of a run as a JSON document, written as it is made (see
// ZORHostJsonWriter.h). The document is made of nodes only, never of the
// JSON library's containers: those allocate while they are destroyed, and
// the writer must unwind cleanly when memory runs out.
#include "outputs/ZORHostJsonWriter.h"

namespace {

typedef ZORHostJsonNode ZORNode;
typedef ZORHostJsonNode::Members ZORMembers;

ZORNode Null() { return ZORNode(ZORHostJson(nullptr)); }

ZORNode Text(const std::string& iText) { return ZORNode(ZORHostJson(iText)); }

ZORNode OptionalText(bool iHas, const std::string& iText) { return iHas ? Text(iText) : Null(); }

template <typename Number>
ZORNode NumberNode(Number iNumber) {
  return ZORNode(ZORHostJson(iNumber));
}

ZORNode Flag(bool iFlag) { return ZORNode(ZORHostJson(iFlag)); }

// An array of the entries of iItems, each made by iMake when it is written.
template <typename Item, typename Make>
ZORNode ArrayOf(const std::vector<Item>& iItems, Make iMake) {
  return ZORNode::Array(iItems.size(), [&iItems, iMake](std::size_t iEntry) { return iMake(iItems[iEntry]); });
}

ZORNode Names(const std::vector<std::string>& iNames) { return ArrayOf(iNames, Text); }

ZORNode Numbers(const std::vector<int>& iNumbers) { return ArrayOf(iNumbers, NumberNode<int>); }

ZORNode Paths(const std::vector<std::vector<std::string>>& iPaths) { return ArrayOf(iPaths, Names); }

ZORNode ResultJson(int32_t iResult) {
  return ZORNode::Record(
      {{"name", Text(ZORHostResultName(iResult))}, {"hex", Text(ZORHostHex(static_cast<uint32_t>(iResult)))}});
}

ZORNode ReportJson(const ZORHostAssertion& iReport) {
  return ZORNode::Record({{"reporter", Text(iReport.Reporter)},
                          {"expression", Text(iReport.Expression)},
                          {"file", Text(iReport.File)},
                          {"line", NumberNode(iReport.Line)},
                          {"message", OptionalText(iReport.HasMessage, iReport.Message)}});
}

ZORNode CallJson(const ZORHostCall& iCall) {
  return ZORNode::Record({{"step", Text(iCall.Step)},
                          {"operation", Text(iCall.Operation)},
                          {"arguments", Text(iCall.Arguments)},
                          {"result", iCall.HasResult ? ResultJson(iCall.Result) : Null()},
                          {"reports", ArrayOf(iCall.Reports, ReportJson)},
                          {"trace", Names(iCall.Trace)}});
}

ZORNode StyleRowJson(const ZORHostStyleRow& iRow) {
  ZORNode rgba = iRow.HasMaterial ? ZORNode::List({NumberNode(iRow.Red), NumberNode(iRow.Green), NumberNode(iRow.Blue),
                                                   NumberNode(iRow.Transparency)})
                                  : Null();
  return ZORNode::Record({{"index", NumberNode(iRow.Index)},
                          {"group", Text(iRow.Group)},
                          {"name", OptionalText(!iRow.Name.empty(), iRow.Name)},
                          {"rgba", rgba},
                          {"edgeColor", Text(ZORHostHex(iRow.EdgeColor))},
                          {"edgeAttributes", Text(ZORHostHex(iRow.EdgeAttributes))},
                          {"edgeVisibility", NumberNode(iRow.EdgeVisibility)}});
}

ZORNode StyleTableJson(const ZORHostStyleTable& iTable) {
  return ZORNode::Record({{"viewMode", NumberNode(iTable.ViewMode)}, {"styles", ArrayOf(iTable.Rows, StyleRowJson)}});
}

ZORNode ShownJson(int iShown) { return iShown < 0 ? Null() : NumberNode(iShown); }

ZORNode ViewStyleJson(const ZORHostObjectViewStyle& iStyle) {
  return ZORNode::Record({{"viewMode", NumberNode(iStyle.ViewMode)},
                          {"requested", NumberNode(iStyle.Requested)},
                          {"missingStyle", Flag(iStyle.MissingStyle)},
                          {"shown3D", ShownJson(iStyle.Shown3D)},
                          {"via", OptionalText(!iStyle.Via.empty(), iStyle.Via)},
                          {"style2D", iStyle.Styled2D ? Text(ZORHostHex(iStyle.Color2D)) : Null()}});
}

ZORNode ObjectJson(const ZORHostObjectResult& iObject) {
  return ZORNode::Record({{"name", Text(iObject.Name)},
                          {"parent", OptionalText(!iObject.Parent.empty(), iObject.Parent)},
                          {"depth", NumberNode(iObject.Depth)},
                          {"kind", Text(iObject.Kind)},
                          {"visu", Text(iObject.Visu)},
                          {"displayed", Flag(iObject.Displayed)},
                          {"colour", Text(iObject.StyleChoice)},
                          {"styles", ArrayOf(iObject.Styles, ViewStyleJson)},
                          {"afterReset", ZORNode::Record({{"shown3D", ArrayOf(iObject.ResetShown3D, ShownJson)},
                                                          {"styled2D", Flag(iObject.ResetStyled2D)}})},
                          {"notifications", NumberNode(iObject.Notifications)}});
}

ZORNode ShadingItems(const std::vector<ZORHostShadingItem>& iItems, bool iWithCount) {
  return ArrayOf(iItems, [iWithCount](const ZORHostShadingItem& iItem) {
    ZORMembers members = {
        {"name", Text(iItem.Name)}, {"depth", NumberNode(iItem.Depth)}, {"children", NumberNode(iItem.Children)}};
    if (iWithCount) members.emplace_back("depthOneCount", NumberNode(iItem.DepthOneCount));
    return ZORNode::Record(std::move(members));
  });
}

}  // namespace

void ZORHostWriteResultsJson(const ZORHostResults& iResults, std::ostream& ioOut) {
  ZORMembers selection = {{"kept", Names(iResults.KeptObjects)}};
  for (const ZORHostPathList& list : iResults.PathLists)
    selection.emplace_back(list.Key, list.Made ? Paths(list.Paths) : Null());

  ZORMembers shadingFilters;
  if (iResults.FiltersRan)
    shadingFilters = {{"inputs", ShadingItems(iResults.ShadingInputs, false)},
                      {"afterGhostFilter", Names(iResults.AfterGhostFilter)},
                      {"afterTerminalFilter", ShadingItems(iResults.AfterTerminalFilter, true)}};
  ZORMembers simulation;
  if (iResults.SimulationRan)
    simulation = {{"highlightedBefore", Names(iResults.HighlightedBefore)},
                  {"saved", Names(iResults.Saved)},
                  {"highlightedDuring", Names(iResults.HighlightedDuringSimulation)},
                  {"repPaths", Paths(iResults.RepPaths)},
                  {"highlightedAfter", Names(iResults.HighlightedAfter)}};

  ZORNode document = ZORNode::Record({
      {"scene", ZORNode::Record({{"name", Text(iResults.SceneName)}, {"source", Text(iResults.SceneSource)}})},
      {"session", ZORNode::Record({{"workshop", OptionalText(iResults.HasWorkshop, iResults.Workshop)},
                                   {"workbench", OptionalText(iResults.HasWorkbench, iResults.Workbench)},
                                   {"online", Flag(iResults.Online)},
                                   {"styleNotifications", Flag(iResults.StyleNotifications)},
                                   {"pathDump", Flag(iResults.DebugFlag)}})},
      {"viewModes", Numbers(iResults.ViewModes)},
      {"steps", Names(iResults.Steps)},
      {"calls", ArrayOf(iResults.Calls, CallJson)},
      {"selection", ZORNode::Record(std::move(selection))},
      {"styles", ZORNode::Record({{"refinementIndexes", Numbers(iResults.RefinementIndexes)},
                                  {"opennessContextsLoaded", Names(iResults.OpennessContextsLoaded)},
                                  {"addContextCalls", NumberNode(iResults.AddContextCalls)},
                                  {"replaceContextCalls", NumberNode(iResults.ReplaceContextCalls)},
                                  {"tables", ArrayOf(iResults.StyleTables, StyleTableJson)}})},
      {"objects", ArrayOf(iResults.Objects, ObjectJson)},
      {"viewerAfterReset", iResults.HasViewer ? NumberNode(iResults.ViewerViewModeAfterReset) : Null()},
      {"shadingFilters", iResults.FiltersRan ? ZORNode::Record(std::move(shadingFilters)) : Null()},
      {"simulation", iResults.SimulationRan ? ZORNode::Record(std::move(simulation)) : Null()},
      {"notes", Names(iResults.Notes)},
      {"leaks", Names(iResults.Leaks)},
  });
  ZORHostWriteJson(document, ioOut);
}
