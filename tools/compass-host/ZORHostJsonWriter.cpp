// The results of a run as a JSON document, written as it is made (see
// ZORHostJsonWriter.h).
#include "ZORHostJsonWriter.h"

namespace {

// The cast keeps the bits of a negative code, so that -1 is handed on as 0xFFFFFFFF and not as a
// signed number.
ZORHostJson ResultJson(int32_t iResult) {
  return {{"name", ZORHostResultName(iResult)}, {"hex", ZORHostHex(static_cast<uint32_t>(iResult))}};
}

// The flag decides, not the text: a text that is present but empty gives "", and only an absent
// one gives null.
ZORHostJson OptionalText(bool iHas, const std::string& iText) {
  return iHas ? ZORHostJson(iText) : ZORHostJson(nullptr);
}

// Keys come out in the order they are added here, because ZORHostJson is an ordered_json. A call
// without a result still has its "result" field, set to null, so a script can count on the key.
ZORHostJson CallJson(const ZORHostCall& iCall) {
  ZORHostJson call = {{"step", iCall.Step}, {"operation", iCall.Operation}, {"arguments", iCall.Arguments}};
  call["result"] = iCall.HasResult ? ResultJson(iCall.Result) : ZORHostJson(nullptr);
  // Starting from array() matters when there are no reports: a default-made ZORHostJson is null,
  // so the field would read null instead of [].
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

// Fields without content become null and are not left out, so each row has the same keys. An empty
// name is taken as no name.
ZORHostJson StyleRowJson(const ZORHostStyleRow& iRow) {
  ZORHostJson row = {{"index", iRow.Index}, {"group", iRow.Group}};
  row["name"] = iRow.Name.empty() ? ZORHostJson(nullptr) : ZORHostJson(iRow.Name);
  // The four numbers are read only when the row has a material; otherwise "rgba" is null, which
  // keeps a missing material apart from a black one, [0, 0, 0, 0].
  row["rgba"] = iRow.HasMaterial ? ZORHostJson::array({iRow.Red, iRow.Green, iRow.Blue, iRow.Transparency})
                                 : ZORHostJson(nullptr);
  row["edgeColor"] = ZORHostHex(iRow.EdgeColor);
  row["edgeAttributes"] = ZORHostHex(iRow.EdgeAttributes);
  row["edgeVisibility"] = iRow.EdgeVisibility;
  return row;
}

// Makes the whole record of one object, its view styles included, as a value at hand. The caller
// makes these one object at a time, so only the record being written needs to be in memory.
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
    // A negative Shown3D means that no style is shown and becomes null; 0 is a style index and
    // stays a number.
    entry["shown3D"] = style.Shown3D < 0 ? ZORHostJson(nullptr) : ZORHostJson(style.Shown3D);
    entry["via"] = style.Via.empty() ? ZORHostJson(nullptr) : ZORHostJson(style.Via);
    entry["style2D"] = style.Styled2D ? ZORHostJson(ZORHostHex(style.Color2D)) : ZORHostJson(nullptr);
    styles.push_back(entry);
  }
  object["styles"] = styles;
  ZORHostJson reset = ZORHostJson::array();
  // Uses the same rule as "shown3D" above, entry by entry, so {-1, 0, 2} gives [null, 0, 2] and
  // the positions still match those of ResetShown3D.
  for (int shown : iObject.ResetShown3D) reset.push_back(shown < 0 ? ZORHostJson(nullptr) : ZORHostJson(shown));
  object["afterReset"] = {{"shown3D", reset}, {"styled2D", iObject.ResetStyled2D}};
  object["notifications"] = iObject.Notifications;
  return object;
}

// The count is written only on request, so the entries of a list that was not given one lack the
// key rather than show a number without meaning.
ZORHostJson ShadingItemJson(const ZORHostShadingItem& iItem, bool iWithCount) {
  ZORHostJson entry = {{"name", iItem.Name}, {"depth", iItem.Depth}, {"children", iItem.Children}};
  if (iWithCount) entry["depthOneCount"] = iItem.DepthOneCount;
  return entry;
}

// An array of the entries of iItems, each made by iMake when it is written.
template <typename Item, typename Make>
ZORHostJsonNode ArrayOf(const std::vector<Item>& iItems, Make iMake) {
  // The items are held by reference and iMake by copy. The node is used after this function has
  // returned, when the parameter iMake is gone, while the vector must outlive the node and keep
  // its size, because the count is fixed here.
  return ZORHostJsonNode::Array(iItems.size(), [&iItems, iMake](std::size_t iEntry) {
    return ZORHostJsonNode(iMake(iItems[iEntry]));
  });
}

ZORHostJsonNode Names(const std::vector<std::string>& iNames) {
  return ArrayOf(iNames, [](const std::string& iName) { return ZORHostJson(iName); });
}

// Each entry is a whole path, turned into an array of names, so the result is an array of arrays.
ZORHostJsonNode Paths(const std::vector<std::vector<std::string>>& iPaths) {
  return ArrayOf(iPaths, [](const std::vector<std::string>& iPath) { return ZORHostJson(iPath); });
}

ZORHostJsonNode ShadingItems(const std::vector<ZORHostShadingItem>& iItems, bool iWithCount) {
  return ArrayOf(iItems, [iWithCount](const ZORHostShadingItem& iItem) { return ShadingItemJson(iItem, iWithCount); });
}

// Taking a std::function as parameter lets lambdas of different types stand side by side in one
// FieldSources list.
ZORHostJsonNode::FieldSources::value_type Field(std::string iKey, std::function<ZORHostJsonNode()> iValue) {
  return {std::move(iKey), std::move(iValue)};
}

}  // namespace

// Builds a tree of functions over iResults and then lets ZORHostWriteJson pull the content through
// it. Nearly all functions hold iResults by reference, which is sound because the writing ends
// before this function returns. They only read it, so a second request for the same field gives
// the same content.
void ZORHostWriteResultsJson(const ZORHostResults& iResults, std::ostream& ioOut) {
  ZORHostJsonNode::FieldSources selection;
  selection.push_back(Field("kept", [&iResults] { return Names(iResults.KeptObjects); }));
  // Capturing list by reference refers to the element of PathLists itself and not to the loop
  // variable, so it stays valid after the loop. A list that was not made gives null, while one
  // made without paths gives [].
  for (const ZORHostPathList& list : iResults.PathLists)
    selection.push_back(Field(list.Key, [&list] { return list.Made ? Paths(list.Paths) : ZORHostJsonNode(nullptr); }));

  // The order of the entries is the order of the keys in the document. The "selection" function
  // holds its own copy of the field list built above; "objects" takes in objects that are not
  // displayed too, told apart by their "displayed" field.
  ZORHostJsonNode::FieldSources document = {
      Field("scene", [&iResults] { return ZORHostJson{{"name", iResults.SceneName}, {"source", iResults.SceneSource}}; }),
      Field("session",
            [&iResults] {
              return ZORHostJson{{"workshop", OptionalText(iResults.HasWorkshop, iResults.Workshop)},
                                 {"workbench", OptionalText(iResults.HasWorkbench, iResults.Workbench)},
                                 {"online", iResults.Online},
                                 {"styleNotifications", iResults.StyleNotifications},
                                 {"pathDump", iResults.DebugFlag}};
            }),
      Field("viewModes", [&iResults] { return ZORHostJson(iResults.ViewModes); }),
      Field("steps", [&iResults] { return ZORHostJson(iResults.Steps); }),
      Field("calls", [&iResults] { return ArrayOf(iResults.Calls, CallJson); }),
      Field("selection", [selection] { return ZORHostJsonNode::Object(selection); }),
      Field("styles",
            [&iResults] {
              // The nested object is made of functions again, so asking for "styles" does not yet
              // build the tables.
              return ZORHostJsonNode::Object({
                  Field("refinementIndexes", [&iResults] { return ZORHostJson(iResults.RefinementIndexes); }),
                  Field("opennessContextsLoaded", [&iResults] { return Names(iResults.OpennessContextsLoaded); }),
                  Field("addContextCalls", [&iResults] { return ZORHostJson(iResults.AddContextCalls); }),
                  Field("replaceContextCalls", [&iResults] { return ZORHostJson(iResults.ReplaceContextCalls); }),
                  Field("tables",
                        [&iResults] {
                          return ArrayOf(iResults.StyleTables, [](const ZORHostStyleTable& iTable) {
                            // The rows of one table are built together, but one table at a time.
                            // The array() start gives a view mode without styles an empty array.
                            ZORHostJson rows = ZORHostJson::array();
                            for (const ZORHostStyleRow& row : iTable.Rows) rows.push_back(StyleRowJson(row));
                            return ZORHostJson{{"viewMode", iTable.ViewMode}, {"styles", rows}};
                          });
                        }),
              });
            }),
      Field("objects", [&iResults] { return ArrayOf(iResults.Objects, ObjectJson); }),
      Field("viewerAfterReset",
            [&iResults] { return iResults.HasViewer ? ZORHostJson(iResults.ViewerViewModeAfterReset) : ZORHostJson(nullptr); }),
      Field("shadingFilters",
            [&iResults] {
              // A null tells a script that the filters did not run; filters that ran and kept
              // nothing give an object with empty arrays.
              if (!iResults.FiltersRan) return ZORHostJsonNode(nullptr);
              return ZORHostJsonNode::Object({
                  Field("inputs", [&iResults] { return ShadingItems(iResults.ShadingInputs, false); }),
                  Field("afterGhostFilter", [&iResults] { return Names(iResults.AfterGhostFilter); }),
                  Field("afterTerminalFilter", [&iResults] { return ShadingItems(iResults.AfterTerminalFilter, true); }),
              });
            }),
      Field("simulation",
            [&iResults] {
              // As with the filters, null stands for a simulation that did not run, apart from one
              // that ran with nothing highlighted.
              if (!iResults.SimulationRan) return ZORHostJsonNode(nullptr);
              return ZORHostJsonNode::Object({
                  Field("highlightedBefore", [&iResults] { return Names(iResults.HighlightedBefore); }),
                  Field("saved", [&iResults] { return Names(iResults.Saved); }),
                  Field("highlightedDuring", [&iResults] { return Names(iResults.HighlightedDuringSimulation); }),
                  Field("repPaths", [&iResults] { return Paths(iResults.RepPaths); }),
                  Field("highlightedAfter", [&iResults] { return Names(iResults.HighlightedAfter); }),
              });
            }),
      Field("notes", [&iResults] { return Names(iResults.Notes); }),
      Field("leaks", [&iResults] { return Names(iResults.Leaks); }),
  };
  ZORHostWriteJson(ZORHostJsonNode::Object(std::move(document)), ioOut);
}
