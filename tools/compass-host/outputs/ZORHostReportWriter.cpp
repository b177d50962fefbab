// The readable report of a run, written as it is made (see
// ZORHostReportWriter.h).
#include "outputs/ZORHostReportWriter.h"

#include <vector>

#include "common/ZORHostText.h"
#include "common/ZORHostTextTable.h"

namespace {

// Writes whole lines, each shown through ZORHostEscapeControls: the
// report's own words are plain, so escaping the whole line escapes exactly
// what came from the scene or the library.
class ZORHostReportOut {
 public:
  explicit ZORHostReportOut(std::ostream& ioOut) : _Out(ioOut) {}

  void Line(const std::string& iText) {
    std::string line = ZORHostEscapeControls(iText);
    line += '\n';
    _Out << line;
  }
  std::ostream& GetStream() { return _Out; }

 private:
  std::ostream& _Out;
};

std::string Join(const std::vector<std::string>& iParts, const std::string& iSeparator) {
  std::string text;
  for (std::size_t index = 0; index < iParts.size(); ++index) {
    if (index) text += iSeparator;
    text += iParts[index];
  }
  return text;
}

std::string PathText(const std::vector<std::string>& iPath) { return Join(iPath, " / "); }

std::string NamesOrEmpty(const std::vector<std::string>& iNames) {
  return iNames.empty() ? std::string("(empty)") : Join(iNames, ", ");
}

std::string Quote(const std::string& iText) { return "\"" + iText + "\""; }

void WriteHeader(const ZORHostResults& iResults, ZORHostReportOut& ioOut) {
  ioOut.Line("Compass host: " + (iResults.SceneName.empty() ? std::string("(unnamed scene)") : iResults.SceneName) +
             " (" + iResults.SceneSource + ")");
  ioOut.Line("Session: workshop " + (iResults.HasWorkshop ? Quote(iResults.Workshop) : std::string("none")) +
             ", workbench " + (iResults.HasWorkbench ? Quote(iResults.Workbench) : std::string("none")) + ", " +
             (iResults.Online ? "online" : "offline") + "; 3D styles " +
             (iResults.StyleNotifications ? "sent as model notifications" : "set directly"));
  std::vector<std::string> modes;
  for (int mode : iResults.ViewModes) modes.push_back(std::to_string(mode));
  ioOut.Line("View modes: " + Join(modes, ", "));
  ioOut.Line("Steps: " + Join(iResults.Steps, ", "));
  ioOut.Line(std::string("Path dump: ") + (iResults.DebugFlag ? "on (PLMCOMPASS_DEBUG is odd)" : "off"));
}

void WriteCalls(const ZORHostResults& iResults, ZORHostReportOut& ioOut) {
  ioOut.Line("");
  ioOut.Line("== Calls");
  std::size_t width = std::to_string(iResults.Calls.size()).size();
  std::string margin(width + 2, ' ');
  for (std::size_t index = 0; index < iResults.Calls.size(); ++index) {
    const ZORHostCall& call = iResults.Calls[index];
    std::string number = std::to_string(index + 1);
    std::string line = std::string(width - number.size(), ' ') + number + ". [" + call.Step + "] " + call.Operation +
                       "(" + call.Arguments + ")";
    if (call.HasResult)
      line += " -> " + ZORHostResultName(call.Result) + " (" + ZORHostHex(static_cast<uint32_t>(call.Result)) + ")";
    ioOut.Line(line);
    for (const ZORHostAssertion& report : call.Reports) {
      line = margin + "report " + report.Reporter + ": " + report.Expression + " (" + report.File + ":" +
             std::to_string(report.Line) + ")";
      if (report.HasMessage) line += ": " + report.Message;
      ioOut.Line(line);
    }
    for (const std::string& trace : call.Trace) ioOut.Line(margin + "trace " + trace);
  }
}

void WriteSelection(const ZORHostResults& iResults, ZORHostReportOut& ioOut) {
  ioOut.Line("");
  ioOut.Line("== Selection");
  ioOut.Line("Kept selection: " + NamesOrEmpty(iResults.KeptObjects));
  for (const ZORHostPathList& list : iResults.PathLists) {
    if (!list.Made) {
      ioOut.Line(list.Title + ": no list");
      continue;
    }
    ioOut.Line(list.Title + ":" + (list.Paths.empty() ? " (empty)" : ""));
    for (std::size_t index = 0; index < list.Paths.size(); ++index)
      ioOut.Line("  " + std::to_string(index + 1) + ". " + PathText(list.Paths[index]));
  }
}

void WriteStyleTables(const ZORHostResults& iResults, ZORHostReportOut& ioOut) {
  ioOut.Line("");
  ioOut.Line("== Style tables");
  std::vector<std::string> indexes;
  for (int index : iResults.RefinementIndexes) indexes.push_back(std::to_string(index));
  ioOut.Line("Refinement style indexes handed out: " + (indexes.empty() ? std::string("(none)") : Join(indexes, " ")));
  ioOut.Line("Openness contexts loaded: " + NamesOrEmpty(iResults.OpennessContextsLoaded) + " (AddContext " +
             std::to_string(iResults.AddContextCalls) + ", ReplaceContext " +
             std::to_string(iResults.ReplaceContextCalls) + ")");
  const ZORHostTextTable table({"index", "group", "name", "red", "green", "blue", "transparency", "edge colour"},
                               {true, false, false, true, true, true, true, false});
  for (const ZORHostStyleTable& styles : iResults.StyleTables) {
    std::string title = "View mode " + std::to_string(styles.ViewMode) + ": ";
    if (styles.Rows.empty()) {
      ioOut.Line(title + "no styles");
      continue;
    }
    ioOut.Line(title + std::to_string(styles.Rows.size()) + (styles.Rows.size() == 1 ? " style" : " styles"));
    table.Write(ioOut.GetStream(), "  ", styles.Rows.size(), [&](std::size_t iRow, std::vector<std::string>& oCells) {
      const ZORHostStyleRow& row = styles.Rows[iRow];
      auto component = [&](int iValue) { return row.HasMaterial ? std::to_string(iValue) : std::string("-"); };
      oCells = {std::to_string(row.Index),
                row.Group,
                row.Name.empty() ? std::string("-") : row.Name,
                component(row.Red),
                component(row.Green),
                component(row.Blue),
                component(row.Transparency),
                ZORHostHex(row.EdgeColor)};
    });
  }
}

void WriteObjectStyles(const ZORHostResults& iResults, ZORHostReportOut& ioOut) {
  ioOut.Line("");
  ioOut.Line("== Object styles");
  ioOut.Line("Each cell: the style index the 3D representation shows (- none); (asked N) when the host asked for");
  ioOut.Line("another; * set through a model notification; +2D the compass 2D representation shows a style;");
  ioOut.Line("! the object's colour has no style in that view mode, so the host asked for 0.");
  std::vector<std::string> header{"object", "colour"};
  for (int mode : iResults.ViewModes) header.push_back("mode " + std::to_string(mode));
  std::vector<std::size_t> displayed;
  for (std::size_t position = 0; position < iResults.Objects.size(); ++position)
    if (iResults.Objects[position].Displayed) displayed.push_back(position);
  ZORHostTextTable(header).Write(
      ioOut.GetStream(), "  ", displayed.size(), [&](std::size_t iRow, std::vector<std::string>& oCells) {
        const ZORHostObjectResult& object = iResults.Objects[displayed[iRow]];
        oCells.push_back(std::string(static_cast<std::size_t>(object.Depth) * 2, ' ') + object.Name);
        oCells.push_back(object.StyleChoice);
        for (const ZORHostObjectViewStyle& style : object.Styles) oCells.push_back(ZORHostStyleCell(style));
      });

  std::vector<std::string> stillStyled;
  for (const ZORHostObjectResult& object : iResults.Objects) {
    bool styled = object.ResetStyled2D;
    for (int shown : object.ResetShown3D) styled = styled || shown > 0;
    if (styled) stillStyled.push_back(object.Name);
  }
  std::string viewer = iResults.HasViewer
                           ? "compass viewer in view mode " + std::to_string(iResults.ViewerViewModeAfterReset)
                           : std::string("no compass viewer");
  ioOut.Line("After the reset: " + viewer + "; objects still styled: " + NamesOrEmpty(stillStyled));
}

void WriteFilters(const ZORHostResults& iResults, ZORHostReportOut& ioOut) {
  ioOut.Line("");
  ioOut.Line("== Shading input filters");
  std::vector<std::string> inputs;
  inputs.reserve(iResults.ShadingInputs.size());
  for (const ZORHostShadingItem& item : iResults.ShadingInputs) inputs.push_back(item.Name);
  ioOut.Line("Inputs (" + std::to_string(iResults.ShadingInputs.size()) + "): " + NamesOrEmpty(inputs));
  ioOut.Line("After the ghost filter (" + std::to_string(iResults.AfterGhostFilter.size()) +
             "): " + NamesOrEmpty(iResults.AfterGhostFilter));
  ioOut.Line("After the terminal filter (" + std::to_string(iResults.AfterTerminalFilter.size()) + "):");
  ZORHostTextTable({"object", "depth", "depth-one items from here on"}, {false, true, true})
      .Write(ioOut.GetStream(), "  ", iResults.AfterTerminalFilter.size(),
             [&](std::size_t iRow, std::vector<std::string>& oCells) {
               const ZORHostShadingItem& item = iResults.AfterTerminalFilter[iRow];
               oCells = {item.Name, std::to_string(item.Depth), std::to_string(item.DepthOneCount)};
             });
}

void WriteSimulation(const ZORHostResults& iResults, ZORHostReportOut& ioOut) {
  ioOut.Line("");
  ioOut.Line("== Simulation");
  ioOut.Line("Highlighted set before: " + NamesOrEmpty(iResults.HighlightedBefore));
  ioOut.Line("Saved: " + NamesOrEmpty(iResults.Saved));
  ioOut.Line("Highlighted set during the simulation: " + NamesOrEmpty(iResults.HighlightedDuringSimulation));
  ioOut.Line(std::string("Representation paths of the selection:") + (iResults.RepPaths.empty() ? " (none)" : ""));
  for (std::size_t index = 0; index < iResults.RepPaths.size(); ++index)
    ioOut.Line("  " + std::to_string(index + 1) + ". " +
               (iResults.RepPaths[index].empty() ? std::string("(empty)") : PathText(iResults.RepPaths[index])));
  ioOut.Line("Highlighted set after: " + NamesOrEmpty(iResults.HighlightedAfter));
}

}  // namespace

std::string ZORHostStyleCell(const ZORHostObjectViewStyle& iStyle) {
  std::string cell = iStyle.Shown3D < 0 ? std::string("-") : std::to_string(iStyle.Shown3D);
  if (iStyle.Shown3D != iStyle.Requested) cell += " (asked " + std::to_string(iStyle.Requested) + ")";
  if (iStyle.Via == "notification") cell += "*";
  if (iStyle.Styled2D) cell += " +2D";
  if (iStyle.MissingStyle) cell += " !";
  return cell;
}

void ZORHostWriteReport(const ZORHostResults& iResults, std::ostream& ioOut) {
  ZORHostReportOut out(ioOut);
  WriteHeader(iResults, out);
  WriteCalls(iResults, out);
  if (ZORHostStepRan(iResults, "selection")) WriteSelection(iResults, out);
  if (ZORHostStepRan(iResults, "styles")) WriteStyleTables(iResults, out);
  if (ZORHostStepRan(iResults, "shading")) WriteObjectStyles(iResults, out);
  if (iResults.FiltersRan) WriteFilters(iResults, out);
  if (iResults.SimulationRan) WriteSimulation(iResults, out);
  out.Line("");
  out.Line("== Notes");
  if (iResults.Notes.empty()) out.Line("(none)");
  for (const std::string& note : iResults.Notes) out.Line("- " + note);
  out.Line("");
  out.Line("== Objects left alive after the session reset");
  out.Line(iResults.Leaks.empty() ? std::string("(none)") : Join(iResults.Leaks, ", "));
}
