// The readable report of a run, made as the results come (see
// ZORHostReportWriter.h).
#include "outputs/ZORHostReportWriter.h"

#include <vector>

#include "common/ZORHostText.h"
#include "common/ZORHostTextTable.h"
#include "run/ZORHostResultReplay.h"

namespace {

// The calls' spool holds one line a record, behind a mark: a call's own
// line (numbered when written), a line under a call (behind the margin),
// or a line as it is.
const char kCallMark = 'C';
const char kUnderCallMark = 'M';
const char kPlainMark = 'P';

// Size in bytes, 65536, at which gathered text is handed on. The test comes after appending, so a
// piece may be longer than this but is never cut to fit.
const std::size_t kPiece = 1 << 16;

// The separator goes before each part but the first, so an empty list gives an empty string and a
// single part stands alone.
std::string Join(const std::vector<std::string>& iParts, const std::string& iSeparator) {
  std::string text;
  for (std::size_t index = 0; index < iParts.size(); ++index) {
    if (index) text += iSeparator;
    text += iParts[index];
  }
  return text;
}

std::string Quote(const std::string& iText) { return "\"" + iText + "\""; }

}  // namespace

// The marks are added in a fixed order: style 3 shown where 5 was asked for, set by a notification
// and with a 2D style, gives "3 (asked 5)* +2D".
std::string ZORHostStyleCell(const ZORHostObjectViewStyle& iStyle) {
  std::string cell = iStyle.Shown3D < 0 ? std::string("-") : std::to_string(iStyle.Shown3D);
  // The raw values are compared, not the text of the cell, so an object that shows none but was
  // asked for 2 reads "- (asked 2)".
  if (iStyle.Shown3D != iStyle.Requested) cell += " (asked " + std::to_string(iStyle.Requested) + ")";
  if (iStyle.Via == "notification") cell += "*";
  if (iStyle.Styled2D) cell += " +2D";
  if (iStyle.MissingStyle) cell += " !";
  return cell;
}

// At depth 16 the name stands behind 32 blanks; at depth 17 it keeps those 32 blanks and gets
// "(depth 17) " before it. The depth must not be negative, since it is converted to an unsigned
// count of blanks.
std::string ZORHostObjectCell(int iDepth, const std::string& iName) {
  if (iDepth <= ZORHostReportWriter::kMaxIndentedDepth) return std::string(static_cast<std::size_t>(iDepth) * 2, ' ') + iName;
  return std::string(static_cast<std::size_t>(ZORHostReportWriter::kMaxIndentedDepth) * 2, ' ') + "(depth " +
         std::to_string(iDepth) + ") " + iName;
}

// The mark is put in front unescaped and is present even when the text is empty, so Write can read
// the first character of each record. The line end is left out here and added by Write.
void ZORHostReportWriter::CallLine(char iMark, const std::string& iText) {
  std::string record(1, iMark);
  record += ZORHostEscapeControls(iText);
  _Calls.Append(record);
}

void ZORHostReportWriter::Text(std::string_view iText) {
  // The report's own words are plain: escaping each piece escapes exactly
  // what came from the scene or the library.
  _Text += ZORHostEscapeControls(iText);
  if (_Text.size() >= kPiece) FlushBody();
}

// Nothing is escaped and no line end is added here: the text must already be fit to show and bring
// its own line ends.
void ZORHostReportWriter::Raw(std::string_view iText) {
  _Text += iText;
  if (_Text.size() >= kPiece) FlushBody();
}

// The line end goes straight into _Text, because Text would pass it through the escaping that
// keeps names from breaking a line.
void ZORHostReportWriter::EndLine() {
  _Text += '\n';
  if (_Text.size() >= kPiece) FlushBody();
}

// A piece may end in the middle of a line. That does no harm, because Write copies the pieces of
// _Body one after the other with nothing between them.
void ZORHostReportWriter::FlushBody() {
  if (_Text.empty()) return;
  _Body.Append(_Text);
  _Text.clear();
}

// The first EndLine makes the blank line above the heading. This holds only if the section before
// has ended its own last line.
void ZORHostReportWriter::Heading(const char* iTitle) {
  EndLine();
  Line(iTitle);
}

// Leaves the line open, so that the caller can add text behind the names; each caller has to end
// it.
void ZORHostReportWriter::Names(const ZORHostItems<std::string>& iNames) {
  if (iNames.IsEmpty()) {
    Text("(empty)");
    return;
  }
  bool first = true;
  iNames.ForEach([&](const std::string& iName) {
    if (!first) Text(", ");
    first = false;
    Text(iName);
  });
}

// Numbers the paths from 1, one to a line. An empty list prints nothing, so the callers say so in
// the line above; a path without parts still takes a number and reads "(empty)".
void ZORHostReportWriter::Paths(const ZORHostItems<std::vector<std::string>>& iPaths) {
  std::size_t number = 0;
  iPaths.ForEach([&](const std::vector<std::string>& iPath) {
    Text("  " + std::to_string(++number) + ". ");
    if (iPath.empty()) Text("(empty)");
    for (std::size_t index = 0; index < iPath.size(); ++index) {
      if (index) Text(" / ");
      Text(iPath[index]);
    }
    EndLine();
  });
}

// Has to come before the other results: the sections ask _Header which steps ran and which view
// modes there are. The lines go into the calls' spool, not the body, because they stand above the
// calls in the report.
void ZORHostReportWriter::OnBegin(const ZORHostRunHeader& iHeader) {
  _Header = iHeader;
  CallLine(kPlainMark, "Compass host: " +
                           (iHeader.SceneName.empty() ? std::string("(unnamed scene)") : iHeader.SceneName) + " (" +
                           iHeader.SceneSource + ")");
  CallLine(kPlainMark, "Session: workshop " + (iHeader.HasWorkshop ? Quote(iHeader.Workshop) : std::string("none")) +
                           ", workbench " + (iHeader.HasWorkbench ? Quote(iHeader.Workbench) : std::string("none")) +
                           ", " + (iHeader.Online ? "online" : "offline") + "; 3D styles " +
                           (iHeader.StyleNotifications ? "sent as model notifications" : "set directly"));
  std::vector<std::string> modes;
  for (int mode : iHeader.ViewModes) modes.push_back(std::to_string(mode));
  CallLine(kPlainMark, "View modes: " + Join(modes, ", "));
  CallLine(kPlainMark, "Steps: " + Join(iHeader.Steps, ", "));
  CallLine(kPlainMark, std::string("Path dump: ") + (iHeader.DebugFlag ? "on (PLMCOMPASS_DEBUG is odd)" : "off"));
  CallLine(kPlainMark, "");
  CallLine(kPlainMark, "== Calls");
}

// The line begins with ". " and has no number yet, because the width of the numbers is known only
// when the last call has come. Reports and trace lines follow their call as records of their own,
// in that order.
void ZORHostReportWriter::OnCall(const ZORHostCall& iCall, const ZORHostItems<std::string>& iTrace) {
  // Must rise once for each kCallMark record. Write takes the width of the number column from this
  // count, and a number wider than the column would make its padding wrap around to a huge value.
  ++_CallCount;
  std::string line = ". [" + iCall.Step + "] " + iCall.Operation + "(" + iCall.Arguments + ")";
  if (iCall.HasResult)
    line += " -> " + ZORHostResultName(iCall.Result) + " (" + ZORHostHex(static_cast<uint32_t>(iCall.Result)) + ")";
  CallLine(kCallMark, line);
  for (const ZORHostAssertion& report : iCall.Reports) {
    line = "report " + report.Reporter + ": " + report.Expression + " (" + report.File + ":" +
           std::to_string(report.Line) + ")";
    if (report.HasMessage) line += ": " + report.Message;
    CallLine(kUnderCallMark, line);
  }
  iTrace.ForEach([this](const std::string& iLine) { CallLine(kUnderCallMark, "trace " + iLine); });
}

// The section is left out when its step did not run, so "(empty)" under this heading means that
// the step ran and kept nothing.
void ZORHostReportWriter::OnKeptObjects(const ZORHostItems<std::string>& iNames) {
  if (!ZORHostStepRan(_Header, "selection")) return;
  Heading("== Selection");
  Text("Kept selection: ");
  Names(iNames);
  EndLine();
}

// Keeps two cases apart: a list that was not made reads "no list", while one that was made without
// paths reads "(empty)".
void ZORHostReportWriter::OnPathList(const ZORHostPathListView& iList) {
  if (!iList.Made) {
    Line(iList.Title + ": no list");
    return;
  }
  Line(iList.Title + ":" + (iList.Paths.IsEmpty() ? " (empty)" : ""));
  Paths(iList.Paths);
}

void ZORHostReportWriter::OnStyles(const ZORHostStyleResults& iStyles) {
  if (!ZORHostStepRan(_Header, "styles")) return;
  Heading("== Style tables");
  std::vector<std::string> indexes;
  for (int index : iStyles.RefinementIndexes) indexes.push_back(std::to_string(index));
  Line("Refinement style indexes handed out: " + (indexes.empty() ? std::string("(none)") : Join(indexes, " ")));
  Text("Openness contexts loaded: ");
  Names(ZORHostItems<std::string>::Of(iStyles.OpennessContextsLoaded));
  // Ends the line that began with "Openness contexts loaded", behind the names.
  Line(" (AddContext " + std::to_string(iStyles.AddContextCalls) + ", ReplaceContext " +
       std::to_string(iStyles.ReplaceContextCalls) + ")");
  // One table layout serves all view modes. The flags run parallel to the headings and are true
  // for the columns of numbers.
  const ZORHostTextTable table({"index", "group", "name", "red", "green", "blue", "transparency", "edge colour"},
                               {true, false, false, true, true, true, true, false});
  for (const ZORHostStyleTable& styles : iStyles.StyleTables) {
    std::string title = "View mode " + std::to_string(styles.ViewMode) + ": ";
    if (styles.Rows.empty()) {
      Line(title + "no styles");
      continue;
    }
    Line(title + std::to_string(styles.Rows.size()) + (styles.Rows.size() == 1 ? " style" : " styles"));
    table.Write([this](const std::string& iLine) { Raw(iLine); }, "  ", [&](const ZORHostTextTable::Row& iRow) {
      for (const ZORHostStyleRow& row : styles.Rows) {
        // A row without a material shows "-" for its three colours and its transparency, so that
        // they are not taken for real zeros. The edge colour is shown either way.
        auto component = [&](int iValue) { return row.HasMaterial ? std::to_string(iValue) : std::string("-"); };
        iRow({std::to_string(row.Index), row.Group, row.Name.empty() ? std::string("-") : row.Name,
              component(row.Red), component(row.Green), component(row.Blue), component(row.Transparency),
              ZORHostHex(row.EdgeColor)});
      }
    });
  }
}

// Goes through the objects twice: once for the table of styles, and once for the objects that
// still show a style after the reset.
void ZORHostReportWriter::OnObjects(const ZORHostObjectsView& iObjects) {
  if (!ZORHostStepRan(_Header, "shading")) return;
  Heading("== Object styles");
  Line("Each cell: the style index the 3D representation shows (- none); (asked N) when the host asked for");
  Line("another; * set through a model notification; +2D the compass 2D representation shows a style;");
  Line("! the object's colour has no style in that view mode, so the host asked for 0.");
  std::vector<std::string> header{"object", "colour"};
  // The columns follow the order of _Header.ViewModes, while each row takes its cells in the order
  // of the object's Styles. The two orders must agree, or a cell lands under the wrong mode.
  for (int mode : _Header.ViewModes) header.push_back("mode " + std::to_string(mode));
  std::vector<std::string> cells;
  ZORHostTextTable(header).Write(
      [this](const std::string& iLine) { Raw(iLine); }, "  ", [&](const ZORHostTextTable::Row& iRow) {
        iObjects.Objects.ForEach([&](const ZORHostObjectResult& iObject) {
          if (!iObject.Displayed) return;
          cells.clear();
          cells.push_back(ZORHostObjectCell(iObject.Depth, iObject.Name));
          cells.push_back(iObject.StyleChoice);
          for (const ZORHostObjectViewStyle& style : iObject.Styles) cells.push_back(ZORHostStyleCell(style));
          iRow(cells);
        });
      });

  Text("After the reset: " + (iObjects.HasViewer ? "compass viewer in view mode " +
                                                       std::to_string(iObjects.ViewerViewModeAfterReset)
                                                 : std::string("no compass viewer")) +
       "; objects still styled: ");
  // This pass does not skip objects that are not displayed, so a style left on one of them is
  // reported too.
  bool any = false;
  iObjects.Objects.ForEach([&](const ZORHostObjectResult& iObject) {
    bool styled = iObject.ResetStyled2D;
    // Only indexes above 0 count as styled: {-1, 0} is clear, {0, 2} is not.
    for (int shown : iObject.ResetShown3D) styled = styled || shown > 0;
    if (!styled) return;
    if (any) Text(", ");
    any = true;
    Text(iObject.Name);
  });
  if (!any) Text("(empty)");
  EndLine();
}

// Opens the section that the two filter results below continue without a heading, so it has to
// come before them.
void ZORHostReportWriter::OnFilterInputs(const ZORHostItems<ZORHostShadingItem>& iInputs) {
  Heading("== Shading input filters");
  Text("Inputs (" + std::to_string(iInputs.GetCount()) + "): ");
  // Wraps the items as a list of names without copying them: each visit goes through iInputs and
  // passes on the name alone. The wrapper refers to iInputs, which is sound because Names uses it
  // up before this call returns.
  Names(ZORHostItems<std::string>(iInputs.GetCount(), [&iInputs](const ZORHostItems<std::string>::Visit& iVisit) {
    iInputs.ForEach([&iVisit](const ZORHostShadingItem& iItem) { iVisit(iItem.Name); });
  }));
  EndLine();
}

void ZORHostReportWriter::OnGhostFilterKept(const ZORHostItems<std::string>& iNames) {
  Text("After the ghost filter (" + std::to_string(iNames.GetCount()) + "): ");
  Names(iNames);
  EndLine();
}

void ZORHostReportWriter::OnTerminalFilterKept(const ZORHostItems<ZORHostShadingItem>& iItems) {
  Line("After the terminal filter (" + std::to_string(iItems.GetCount()) + "):");
  ZORHostTextTable({"object", "depth", "depth-one items from here on"}, {false, true, true})
      .Write([this](const std::string& iLine) { Raw(iLine); }, "  ", [&](const ZORHostTextTable::Row& iRow) {
        iItems.ForEach([&](const ZORHostShadingItem& iItem) {
          iRow({iItem.Name, std::to_string(iItem.Depth), std::to_string(iItem.DepthOneCount)});
        });
      });
}

// Only HighlightedBefore writes the heading, so it must come first of the four lists.
void ZORHostReportWriter::OnSimulationList(ZORHostSimulationList iWhich, const ZORHostItems<std::string>& iNames) {
  switch (iWhich) {
    case ZORHostSimulationList::HighlightedBefore:
      Heading("== Simulation");
      Text("Highlighted set before: ");
      break;
    case ZORHostSimulationList::Saved:
      Text("Saved: ");
      break;
    case ZORHostSimulationList::HighlightedDuring:
      Text("Highlighted set during the simulation: ");
      break;
    case ZORHostSimulationList::HighlightedAfter:
      Text("Highlighted set after: ");
      break;
  }
  Names(iNames);
  EndLine();
}

void ZORHostReportWriter::OnRepPaths(const ZORHostItems<std::vector<std::string>>& iPaths) {
  Line(std::string("Representation paths of the selection:") + (iPaths.IsEmpty() ? " (none)" : ""));
  Paths(iPaths);
}

void ZORHostReportWriter::OnEnd(const std::vector<std::string>& iNotes, const std::vector<std::string>& iLeaks) {
  Heading("== Notes");
  if (iNotes.empty()) Line("(none)");
  for (const std::string& note : iNotes) Line("- " + note);
  Heading("== Objects left alive after the session reset");
  Line(iLeaks.empty() ? std::string("(none)") : Join(iLeaks, ", "));
  // Hands over what is still below kPiece; without this the end of the report would stay in _Text,
  // which Write does not read.
  FlushBody();
}

// Writes the calls with their numbers, then the body as it is. With 120 calls the width is 3, so
// call 7 gets two blanks, "7" and then its own ". ", and the lines under it are indented by 5.
void ZORHostReportWriter::Write(std::ostream& ioOut) {
  std::size_t width = std::to_string(_CallCount).size();
  std::string margin(width + 2, ' ');
  std::string text;
  // Counted anew from 1 on each call, so that a second Write gives the same numbers.
  std::size_t number = 0;
  _Calls.ForEach([&](std::string_view iRecord) {
    if (iRecord[0] == kCallMark) {
      std::string shown = std::to_string(++number);
      text.append(width - shown.size(), ' ');
      text += shown;
    } else if (iRecord[0] == kUnderCallMark) {
      text += margin;
    }
    text += iRecord.substr(1);
    text += '\n';
    if (text.size() >= kPiece) {
      ioOut.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
  });
  // What is left below kPiece has to go out before the body, to keep the order.
  ioOut.write(text.data(), static_cast<std::streamsize>(text.size()));
  _Body.ForEach([&ioOut](std::string_view iText) { ioOut.write(iText.data(), static_cast<std::streamsize>(iText.size())); });
}

// Replays the stored results into the same writer that a live run feeds, so both ways share one
// formatting.
void ZORHostWriteReport(const ZORHostResults& iResults, std::ostream& ioOut) {
  ZORHostReportWriter writer;
  ZORHostReplayResults(iResults, writer);
  writer.Write(ioOut);
}
