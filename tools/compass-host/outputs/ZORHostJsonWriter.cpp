// The results of a run as a JSON document, made as they come (see
// ZORHostJsonWriter.h).
#include "outputs/ZORHostJsonWriter.h"

#include "run/ZORHostResultReplay.h"

namespace {

// The flag is separate from the text so that a text that is present but empty can still be written
// as "" and told from null. Callers that have no flag pass !text.empty(), and there an empty text
// becomes null.
void OptionalText(ZORHostJsonStream& ioJson, bool iHas, const std::string& iText) {
  if (iHas)
    ioJson.String(iText);
  else
    ioJson.Null();
}

void Names(ZORHostJsonStream& ioJson, const ZORHostItems<std::string>& iNames) {
  ioJson.BeginArray();
  iNames.ForEach([&ioJson](const std::string& iName) { ioJson.String(iName); });
  ioJson.End();
}

void Names(ZORHostJsonStream& ioJson, const std::vector<std::string>& iNames) {
  ioJson.BeginArray();
  for (const std::string& name : iNames) ioJson.String(name);
  ioJson.End();
}

void Numbers(ZORHostJsonStream& ioJson, const std::vector<int>& iNumbers) {
  ioJson.BeginArray();
  for (int number : iNumbers) ioJson.Number(number);
  ioJson.End();
}

// Each path becomes an inner array, so the result is an array of arrays of names; the call in the
// callback picks the vector overload of Names.
void Paths(ZORHostJsonStream& ioJson, const ZORHostItems<std::vector<std::string>>& iPaths) {
  ioJson.BeginArray();
  iPaths.ForEach([&ioJson](const std::vector<std::string>& iPath) { Names(ioJson, iPath); });
  ioJson.End();
}

// Any negative index means that nothing is shown and becomes null. 0 is a real index and is
// written as 0.
void ShownIndex(ZORHostJsonStream& ioJson, int iShown) {
  if (iShown < 0)
    ioJson.Null();
  else
    ioJson.Number(iShown);
}

// With iWithCount false the key depthOneCount is left out of each item, not written as null.
// OnFilterInputs leaves it out and OnTerminalFilterKept asks for it.
void ShadingItems(ZORHostJsonStream& ioJson, const ZORHostItems<ZORHostShadingItem>& iItems, bool iWithCount) {
  ioJson.BeginArray();
  iItems.ForEach([&](const ZORHostShadingItem& iItem) {
    ioJson.BeginObject();
    ioJson.Key("name");
    ioJson.String(iItem.Name);
    ioJson.Key("depth");
    ioJson.Number(iItem.Depth);
    ioJson.Key("children");
    ioJson.Number(iItem.Children);
    if (iWithCount) {
      ioJson.Key("depthOneCount");
      ioJson.Number(iItem.DepthOneCount);
    }
    ioJson.End();
  });
  ioJson.End();
}

void StyleRow(ZORHostJsonStream& ioJson, const ZORHostStyleRow& iRow) {
  ioJson.BeginObject();
  ioJson.Key("index");
  ioJson.Number(iRow.Index);
  ioJson.Key("group");
  ioJson.String(iRow.Group);
  ioJson.Key("name");
  OptionalText(ioJson, !iRow.Name.empty(), iRow.Name);
  // Four numbers in the order red, green, blue, transparency, the last one as the row holds it. A
  // row without a material gives null for the whole array, so that it can't be mistaken for a
  // black one.
  ioJson.Key("rgba");
  if (iRow.HasMaterial)
    Numbers(ioJson, {iRow.Red, iRow.Green, iRow.Blue, iRow.Transparency});
  else
    ioJson.Null();
  ioJson.Key("edgeColor");
  // Written as text because JSON has no hexadecimal numbers.
  ioJson.String(ZORHostHex(iRow.EdgeColor));
  ioJson.Key("edgeAttributes");
  ioJson.String(ZORHostHex(iRow.EdgeAttributes));
  ioJson.Key("edgeVisibility");
  ioJson.Number(iRow.EdgeVisibility);
  ioJson.End();
}

void Object(ZORHostJsonStream& ioJson, const ZORHostObjectResult& iObject) {
  ioJson.BeginObject();
  ioJson.Key("name");
  ioJson.String(iObject.Name);
  ioJson.Key("parent");
  OptionalText(ioJson, !iObject.Parent.empty(), iObject.Parent);
  ioJson.Key("depth");
  ioJson.Number(iObject.Depth);
  ioJson.Key("kind");
  ioJson.String(iObject.Kind);
  ioJson.Key("visu");
  ioJson.String(iObject.Visu);
  ioJson.Key("displayed");
  ioJson.Bool(iObject.Displayed);
  ioJson.Key("colour");
  ioJson.String(iObject.StyleChoice);
  ioJson.Key("styles");
  ioJson.BeginArray();
  for (const ZORHostObjectViewStyle& style : iObject.Styles) {
    ioJson.BeginObject();
    ioJson.Key("viewMode");
    ioJson.Number(style.ViewMode);
    ioJson.Key("requested");
    ioJson.Number(style.Requested);
    ioJson.Key("missingStyle");
    ioJson.Bool(style.MissingStyle);
    ioJson.Key("shown3D");
    ShownIndex(ioJson, style.Shown3D);
    ioJson.Key("via");
    OptionalText(ioJson, !style.Via.empty(), style.Via);
    // Styled2D decides, not the colour: a 2D colour of 0 is still written as a hex text, and null
    // means that no 2D style is set.
    ioJson.Key("style2D");
    if (style.Styled2D)
      ioJson.String(ZORHostHex(style.Color2D));
    else
      ioJson.Null();
    ioJson.End();
  }
  ioJson.End();
  ioJson.Key("afterReset");
  ioJson.BeginObject();
  // Unlike the entries of "styles", these carry no view mode: a reader has only their position in
  // the array, so their order must be kept.
  ioJson.Key("shown3D");
  ioJson.BeginArray();
  for (int shown : iObject.ResetShown3D) ShownIndex(ioJson, shown);
  ioJson.End();
  ioJson.Key("styled2D");
  ioJson.Bool(iObject.ResetStyled2D);
  ioJson.End();
  ioJson.Key("notifications");
  ioJson.Number(iObject.Notifications);
  ioJson.End();
}

}  // namespace

// Calls and sections are written to two separate texts because a call can come while a section's
// object is still open. The calls go to the head and the sections to the body, and Write joins
// them. Both callbacks hold this, so they append to the texts of the very object built here.
ZORHostJsonWriter::ZORHostJsonWriter()
    : _Head([this](std::string_view iText) { _HeadText.Append(iText); }),
      _Body([this](std::string_view iText) { _BodyText.Append(iText); }) {
  // The sections follow the calls in the document's top object, which the
  // head breaks into lines.
  _Body.ContinueObject(0, true);
}

// Leaves two levels open on purpose: the top object and, in it, the "calls" array. OnCall appends
// to that array until OnEnd closes it, so this must come before any call.
void ZORHostJsonWriter::OnBegin(const ZORHostRunHeader& iHeader) {
  // The scene and session records alone pass the line width.
  _Head.BeginBrokenObject();
  _Head.Key("scene");
  _Head.BeginObject();
  _Head.Key("name");
  _Head.String(iHeader.SceneName);
  _Head.Key("source");
  _Head.String(iHeader.SceneSource);
  _Head.End();
  _Head.Key("session");
  _Head.BeginObject();
  _Head.Key("workshop");
  OptionalText(_Head, iHeader.HasWorkshop, iHeader.Workshop);
  _Head.Key("workbench");
  OptionalText(_Head, iHeader.HasWorkbench, iHeader.Workbench);
  _Head.Key("online");
  _Head.Bool(iHeader.Online);
  _Head.Key("styleNotifications");
  _Head.Bool(iHeader.StyleNotifications);
  _Head.Key("pathDump");
  _Head.Bool(iHeader.DebugFlag);
  _Head.End();
  _Head.Key("viewModes");
  Numbers(_Head, iHeader.ViewModes);
  _Head.Key("steps");
  Names(_Head, iHeader.Steps);
  _Head.Key("calls");
  _Head.BeginArray();
}

void ZORHostJsonWriter::OnCall(const ZORHostCall& iCall, const ZORHostItems<std::string>& iTrace) {
  _Head.BeginObject();
  _Head.Key("step");
  _Head.String(iCall.Step);
  _Head.Key("operation");
  _Head.String(iCall.Operation);
  _Head.Key("arguments");
  _Head.String(iCall.Arguments);
  _Head.Key("result");
  if (iCall.HasResult) {
    _Head.BeginObject();
    _Head.Key("name");
    _Head.String(ZORHostResultName(iCall.Result));
    _Head.Key("hex");
    // The cast keeps the bit pattern of a negative result: -1 becomes 4294967295, the hexadecimal
    // ffffffff, and not a signed number.
    _Head.String(ZORHostHex(static_cast<uint32_t>(iCall.Result)));
    _Head.End();
  } else {
    _Head.Null();
  }
  _Head.Key("reports");
  _Head.BeginArray();
  for (const ZORHostAssertion& report : iCall.Reports) {
    _Head.BeginObject();
    _Head.Key("reporter");
    _Head.String(report.Reporter);
    _Head.Key("expression");
    _Head.String(report.Expression);
    _Head.Key("file");
    _Head.String(report.File);
    _Head.Key("line");
    _Head.Number(report.Line);
    _Head.Key("message");
    OptionalText(_Head, report.HasMessage, report.Message);
    _Head.End();
  }
  _Head.End();
  // The trace is not part of iCall but comes beside it as items, written one by one into the
  // call's object before that is closed.
  _Head.Key("trace");
  Names(_Head, iTrace);
  _Head.End();
}

// Fills in null for each optional section passed over on the way to iSection, so that both keys
// are in every finished document. It compares Section values, so their order must be that of the
// document. After OnObjects, Reach(End) writes both nulls; if only the simulation ran,
// Reach(Simulation) writes the null of the filters and the later Reach(End) adds nothing.
void ZORHostJsonWriter::Reach(Section iSection) {
  if (_Written < Section::ShadingFilters && iSection > Section::ShadingFilters) {
    _Body.Key("shadingFilters");
    _Body.Null();
  }
  if (_Written < Section::Simulation && iSection > Section::Simulation) {
    _Body.Key("simulation");
    _Body.Null();
  }
  _Written = iSection;
}

// Leaves the "selection" object open for the path lists that follow. OnStyles closes it, so the
// two must come in pairs and in this order.
void ZORHostJsonWriter::OnKeptObjects(const ZORHostItems<std::string>& iNames) {
  _Written = Section::Selection;
  _Body.Key("selection");
  _Body.BeginObject();
  _Body.Key("kept");
  Names(_Body, iNames);
}

// Adds one key to the object that is open in the body, which is the selection's between
// OnKeptObjects and OnStyles. A list that was not made gives null, while one that was made but is
// empty gives an empty array.
void ZORHostJsonWriter::OnPathList(const ZORHostPathListView& iList) {
  _Body.Key(iList.Key);
  if (iList.Made)
    Paths(_Body, iList.Paths);
  else
    _Body.Null();
}

void ZORHostJsonWriter::OnStyles(const ZORHostStyleResults& iStyles) {
  // The selection's record ends here.
  _Body.End();
  _Written = Section::Styles;
  _Body.Key("styles");
  _Body.BeginObject();
  _Body.Key("refinementIndexes");
  Numbers(_Body, iStyles.RefinementIndexes);
  _Body.Key("opennessContextsLoaded");
  Names(_Body, iStyles.OpennessContextsLoaded);
  _Body.Key("addContextCalls");
  _Body.Number(static_cast<std::int64_t>(iStyles.AddContextCalls));
  _Body.Key("replaceContextCalls");
  _Body.Number(static_cast<std::int64_t>(iStyles.ReplaceContextCalls));
  _Body.Key("tables");
  _Body.BeginArray();
  for (const ZORHostStyleTable& table : iStyles.StyleTables) {
    _Body.BeginObject();
    _Body.Key("viewMode");
    _Body.Number(table.ViewMode);
    _Body.Key("styles");
    _Body.BeginArray();
    for (const ZORHostStyleRow& row : table.Rows) StyleRow(_Body, row);
    _Body.End();
    _Body.End();
  }
  _Body.End();
  _Body.End();
}

void ZORHostJsonWriter::OnObjects(const ZORHostObjectsView& iObjects) {
  _Written = Section::Objects;
  _Body.Key("objects");
  _Body.BeginArray();
  iObjects.Objects.ForEach([this](const ZORHostObjectResult& iObject) { Object(_Body, iObject); });
  _Body.End();
  // The array is closed by now, so this key stands beside "objects" in the top object and not
  // inside it.
  _Body.Key("viewerAfterReset");
  if (iObjects.HasViewer)
    _Body.Number(iObjects.ViewerViewModeAfterReset);
  else
    _Body.Null();
}

// Opens the "shadingFilters" object, which stays open through OnGhostFilterKept until
// OnTerminalFilterKept closes it. Setting _Written here keeps Reach from writing a second
// "shadingFilters" key with null.
void ZORHostJsonWriter::OnFilterInputs(const ZORHostItems<ZORHostShadingItem>& iInputs) {
  _Written = Section::ShadingFilters;
  _Body.Key("shadingFilters");
  _Body.BeginObject();
  _Body.Key("inputs");
  ShadingItems(_Body, iInputs, false);
}

void ZORHostJsonWriter::OnGhostFilterKept(const ZORHostItems<std::string>& iNames) {
  _Body.Key("afterGhostFilter");
  Names(_Body, iNames);
}

void ZORHostJsonWriter::OnTerminalFilterKept(const ZORHostItems<ZORHostShadingItem>& iItems) {
  _Body.Key("afterTerminalFilter");
  ShadingItems(_Body, iItems, true);
  _Body.End();
}

// The four lists share one "simulation" object: HighlightedBefore opens it and HighlightedAfter
// closes it, so these must come first and last. The other two only add a key.
void ZORHostJsonWriter::OnSimulationList(ZORHostSimulationList iWhich, const ZORHostItems<std::string>& iNames) {
  switch (iWhich) {
    case ZORHostSimulationList::HighlightedBefore:
      // Before the new key, since a null for filters that did not run has to stand in the top
      // object, ahead of "simulation".
      Reach(Section::Simulation);
      _Body.Key("simulation");
      _Body.BeginObject();
      _Body.Key("highlightedBefore");
      break;
    case ZORHostSimulationList::Saved:
      _Body.Key("saved");
      break;
    case ZORHostSimulationList::HighlightedDuring:
      _Body.Key("highlightedDuring");
      break;
    case ZORHostSimulationList::HighlightedAfter:
      _Body.Key("highlightedAfter");
      break;
  }
  Names(_Body, iNames);
  if (iWhich == ZORHostSimulationList::HighlightedAfter) _Body.End();
}

// Goes into whichever object of the body is open when it is called, so the moment of the call sets
// its place in the document.
void ZORHostJsonWriter::OnRepPaths(const ZORHostItems<std::vector<std::string>>& iPaths) {
  _Body.Key("repPaths");
  Paths(_Body, iPaths);
}

void ZORHostJsonWriter::OnEnd(const std::vector<std::string>& iNotes, const std::vector<std::string>& iLeaks) {
  // Closes the "calls" array only. The top object stays open at the end of the head's text, and
  // the last End of the body closes it.
  _Head.End();
  _Head.Flush();
  // Nulls for the filters and the simulation when they did not run.
  Reach(Section::End);
  _Body.Key("notes");
  Names(_Body, iNotes);
  _Body.Key("leaks");
  Names(_Body, iLeaks);
  _Body.End();
  _Body.Finish();
}

// Nothing is put between the two texts, so they form one document only in this order and only
// after OnEnd has flushed the head and finished the body. A failed write shows in the state of
// ioOut, which is left to the caller.
void ZORHostJsonWriter::Write(std::ostream& ioOut) {
  auto copy = [&ioOut](std::string_view iText) { ioOut.write(iText.data(), static_cast<std::streamsize>(iText.size())); };
  _HeadText.ForEach(copy);
  _BodyText.ForEach(copy);
}

// Replays stored results through the same callbacks that a run uses, so the layout of the document
// is defined in one place. The whole text is held in the writer before the first byte goes to
// ioOut.
void ZORHostWriteResultsJson(const ZORHostResults& iResults, std::ostream& ioOut) {
  ZORHostJsonWriter writer;
  ZORHostReplayResults(iResults, writer);
  writer.Write(ioOut);
}
