/*
 * Renders the results of a run as a plain text report for reading on a terminal. ZORHostReportText
 * creates one string stream and passes it through the section writers in a fixed order, each
 * adding its own heading and leaving the results untouched. Sections of steps that did not run are
 * left out, while the header, calls, notes and leaks are always there. Tables are collected in a
 * ZORHostTextTable first, because column widths are known only when the last row is in.
 */
#include "ZORHostReportWriter.h"

#include <algorithm>
#include <sstream>

namespace {

// A text table: columns as wide as their widest cell, two blanks apart.
class ZORHostTextTable {
 public:
  // The header is stored as the first row, so it counts towards the column widths like any other.
  // iRightAligned may be shorter than the rows; the columns past its end are aligned left.
  explicit ZORHostTextTable(std::vector<std::string> iHeader, std::vector<bool> iRightAligned = {})
      : _RightAligned(std::move(iRightAligned)) {
    _Rows.push_back(std::move(iHeader));
  }
  void Add(std::vector<std::string> iRow) { _Rows.push_back(std::move(iRow)); }

  // Works in two passes: the first finds the widest cell of each column, the second pads to it.
  // Rows may differ in length, as widths grows to the longest one.
  void Write(std::ostringstream& ioText, const std::string& iIndent) const {
    std::vector<std::size_t> widths;
    for (const auto& row : _Rows)
      for (std::size_t column = 0; column < row.size(); ++column) {
        if (widths.size() <= column) widths.push_back(0);
        widths[column] = std::max(widths[column], Width(row[column]));
      }
    for (const auto& row : _Rows) {
      std::string line = iIndent;
      for (std::size_t column = 0; column < row.size(); ++column) {
        // The width of a column is at least that of each of its cells, so this unsigned
        // subtraction cannot wrap. A left-aligned last cell gets no padding, which keeps blanks
        // off the line end.
        std::string padding(widths[column] - Width(row[column]), ' ');
        bool right = column < _RightAligned.size() && _RightAligned[column];
        bool last = column + 1 == row.size();
        if (right)
          line += padding + row[column];
        else
          line += row[column] + (last ? "" : padding);
        if (!last) line += "  ";
      }
      ioText << line << "\n";
    }
  }

 private:
  // Characters, not bytes, so that names with accents line up.
  static std::size_t Width(const std::string& iText) {
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "é" is the two
    // bytes C3 A9, of which only C3 counts, giving width 1.
    std::size_t width = 0;
    for (char character : iText)
      if ((static_cast<unsigned char>(character) & 0xC0) != 0x80) ++width;
    return width;
  }

  std::vector<std::vector<std::string>> _Rows;
  std::vector<bool> _RightAligned;
};

// The separator goes before each part but the first, so one part stands alone and an empty list
// gives an empty text.
std::string Join(const std::vector<std::string>& iParts, const std::string& iSeparator) {
  std::string text;
  for (std::size_t index = 0; index < iParts.size(); ++index) text += (index ? iSeparator : "") + iParts[index];
  return text;
}

std::string PathText(const std::vector<std::string>& iPath) { return Join(iPath, " / "); }

// Says "(empty)" so that a list without names does not look like a line cut short.
std::string NamesOrEmpty(const std::vector<std::string>& iNames) {
  return iNames.empty() ? std::string("(empty)") : Join(iNames, ", ");
}

std::string Quote(const std::string& iText) { return "\"" + iText + "\""; }

// A workshop or workbench that is absent reads none without quotes, while one that is present with
// an empty name reads \"\", so the two can be told apart.
void WriteHeader(const ZORHostResults& iResults, std::ostringstream& ioText) {
  ioText << "Compass host: " << (iResults.SceneName.empty() ? std::string("(unnamed scene)") : iResults.SceneName)
         << " (" << iResults.SceneSource << ")\n";
  ioText << "Session: workshop " << (iResults.HasWorkshop ? Quote(iResults.Workshop) : std::string("none"))
         << ", workbench " << (iResults.HasWorkbench ? Quote(iResults.Workbench) : std::string("none")) << ", "
         << (iResults.Online ? "online" : "offline") << "; 3D styles "
         << (iResults.StyleNotifications ? "sent as model notifications" : "set directly") << "\n";
  std::vector<std::string> modes;
  for (int mode : iResults.ViewModes) modes.push_back(std::to_string(mode));
  ioText << "View modes: " << Join(modes, ", ") << "\n";
  ioText << "Steps: " << Join(iResults.Steps, ", ") << "\n";
  ioText << "Path dump: " << (iResults.DebugFlag ? "on (PLMCOMPASS_DEBUG is odd)" : "off") << "\n";
}

// Numbers the calls from 1 in the order they are stored, and puts the assertion reports and trace
// lines of a call beneath it. A call without a result ends after its closing bracket, with no
// arrow.
void WriteCalls(const ZORHostResults& iResults, std::ostringstream& ioText) {
  ioText << "\n== Calls\n";
  // The digits of the highest number set the width. With 12 calls it is 2, so call 3 starts as "
  // 3. [" and the margin of 4 blanks puts its reports right under the bracket.
  std::size_t width = std::to_string(iResults.Calls.size()).size();
  for (std::size_t index = 0; index < iResults.Calls.size(); ++index) {
    const ZORHostCall& call = iResults.Calls[index];
    std::string number = std::to_string(index + 1);
    std::string margin(width + 2, ' ');
    ioText << std::string(width - number.size(), ' ') << number << ". [" << call.Step << "] " << call.Operation << "("
           << call.Arguments << ")";
    if (call.HasResult)
      ioText << " -> " << ZORHostResultName(call.Result) << " (" << ZORHostHex(static_cast<uint32_t>(call.Result))
             << ")";
    ioText << "\n";
    for (const ZORHostAssertion& report : call.Reports) {
      ioText << margin << "report " << report.Reporter << ": " << report.Expression << " (" << report.File << ":"
             << report.Line << ")";
      if (report.HasMessage) ioText << ": " << report.Message;
      ioText << "\n";
    }
    for (const std::string& line : call.Trace) ioText << margin << "trace " << line << "\n";
  }
}

// Tells three cases apart for each path list: \"no list\" when it was not made, \"(empty)\" when
// it was made without paths, and otherwise one numbered line per path.
void WriteSelection(const ZORHostResults& iResults, std::ostringstream& ioText) {
  ioText << "\n== Selection\n";
  ioText << "Kept selection: " << NamesOrEmpty(iResults.KeptObjects) << "\n";
  for (const ZORHostPathList& list : iResults.PathLists) {
    ioText << list.Title << ":";
    if (!list.Made) {
      ioText << " no list\n";
      continue;
    }
    if (list.Paths.empty()) ioText << " (empty)";
    ioText << "\n";
    for (std::size_t index = 0; index < list.Paths.size(); ++index)
      ioText << "  " << index + 1 << ". " << PathText(list.Paths[index]) << "\n";
  }
}

// Writes a new text table for each view mode, so the column widths of one mode do not depend on
// the names in another. A mode without rows gets one line and no table header.
void WriteStyleTables(const ZORHostResults& iResults, std::ostringstream& ioText) {
  ioText << "\n== Style tables\n";
  std::vector<std::string> indexes;
  for (int index : iResults.RefinementIndexes) indexes.push_back(std::to_string(index));
  ioText << "Refinement style indexes handed out: " << (indexes.empty() ? "(none)" : Join(indexes, " ")) << "\n";
  ioText << "Openness contexts loaded: " << NamesOrEmpty(iResults.OpennessContextsLoaded) << " (AddContext "
         << iResults.AddContextCalls << ", ReplaceContext " << iResults.ReplaceContextCalls << ")\n";
  for (const ZORHostStyleTable& table : iResults.StyleTables) {
    ioText << "View mode " << table.ViewMode << ": ";
    if (table.Rows.empty()) {
      ioText << "no styles\n";
      continue;
    }
    ioText << table.Rows.size() << (table.Rows.size() == 1 ? " style\n" : " styles\n");
    ZORHostTextTable text({"index", "group", "name", "red", "green", "blue", "transparency", "edge colour"},
                          {true, false, false, true, true, true, true, false});
    for (const ZORHostStyleRow& row : table.Rows) {
      // Without a material the four colour cells show \"-\", so that a missing material is not
      // read as black with a transparency of 0.
      bool material = row.HasMaterial;
      text.Add({std::to_string(row.Index), row.Group, row.Name.empty() ? std::string("-") : row.Name,
                material ? std::to_string(row.Red) : "-", material ? std::to_string(row.Green) : "-",
                material ? std::to_string(row.Blue) : "-", material ? std::to_string(row.Transparency) : "-",
                ZORHostHex(row.EdgeColor)});
    }
    text.Write(ioText, "  ");
  }
}

// Writes one row per displayed object and one column per view mode. The cells are matched to the
// header by position alone, so the Styles of an object must follow the order of
// iResults.ViewModes.
void WriteObjectStyles(const ZORHostResults& iResults, std::ostringstream& ioText) {
  ioText << "\n== Object styles\n";
  ioText << "Each cell: the style index the 3D representation shows (- none); (asked N) when the host asked for\n"
            "another; * set through a model notification; +2D the compass 2D representation shows a style;\n"
            "! the object's colour has no style in that view mode, so the host asked for 0.\n";
  std::vector<std::string> header{"object", "colour"};
  for (int mode : iResults.ViewModes) header.push_back("mode " + std::to_string(mode));
  ZORHostTextTable table(header);
  for (const ZORHostObjectResult& object : iResults.Objects) {
    if (!object.Displayed) continue;
    // Two blanks per level show the product tree within the first column: depth 2 puts 4 blanks
    // before the name. The depth must not be negative, since the cast would make it a huge count.
    std::vector<std::string> row{std::string(static_cast<std::size_t>(object.Depth) * 2, ' ') + object.Name,
                                 object.StyleChoice};
    for (const ZORHostObjectViewStyle& style : object.Styles) row.push_back(ZORHostStyleCell(style));
    table.Add(row);
  }
  table.Write(ioText, "  ");

  // Goes through all objects, also those left out of the table, so a style that stayed on an
  // undisplayed object is still reported.
  std::vector<std::string> stillStyled;
  for (const ZORHostObjectResult& object : iResults.Objects) {
    bool styled = object.ResetStyled2D;
    // Only an index above 0 counts as still styled; 0 and the negative value for no style both
    // pass as reset.
    for (int shown : object.ResetShown3D) styled = styled || shown > 0;
    if (styled) stillStyled.push_back(object.Name);
  }
  ioText << "After the reset: ";
  if (iResults.HasViewer)
    ioText << "compass viewer in view mode " << iResults.ViewerViewModeAfterReset;
  else
    ioText << "no compass viewer";
  ioText << "; objects still styled: " << NamesOrEmpty(stillStyled) << "\n";
}

// Shows the list at each stage with its size, so that what a filter took out can be seen by
// comparing the lines. Only the last stage needs a table, as it alone is shown with depths and
// counts.
void WriteFilters(const ZORHostResults& iResults, std::ostringstream& ioText) {
  ioText << "\n== Shading input filters\n";
  ioText << "Inputs (" << iResults.ShadingInputs.size() << "): ";
  std::vector<std::string> inputs;
  for (const ZORHostShadingItem& item : iResults.ShadingInputs) inputs.push_back(item.Name);
  ioText << NamesOrEmpty(inputs) << "\n";
  ioText << "After the ghost filter (" << iResults.AfterGhostFilter.size()
         << "): " << NamesOrEmpty(iResults.AfterGhostFilter) << "\n";
  ioText << "After the terminal filter (" << iResults.AfterTerminalFilter.size() << "):\n";
  ZORHostTextTable table({"object", "depth", "depth-one items from here on"}, {false, true, true});
  for (const ZORHostShadingItem& item : iResults.AfterTerminalFilter)
    table.Add({item.Name, std::to_string(item.Depth), std::to_string(item.DepthOneCount)});
  table.Write(ioText, "  ");
}

// Follows the highlighted set in the order of time: before, saved, during and after. Comparing the
// first and last lines shows whether the set came back.
void WriteSimulation(const ZORHostResults& iResults, std::ostringstream& ioText) {
  ioText << "\n== Simulation\n";
  ioText << "Highlighted set before: " << NamesOrEmpty(iResults.HighlightedBefore) << "\n";
  ioText << "Saved: " << NamesOrEmpty(iResults.Saved) << "\n";
  ioText << "Highlighted set during the simulation: " << NamesOrEmpty(iResults.HighlightedDuringSimulation) << "\n";
  ioText << "Representation paths of the selection:";
  if (iResults.RepPaths.empty()) ioText << " (none)";
  ioText << "\n";
  // An empty path keeps its numbered line, marked \"(empty)\", so the numbers still match the
  // positions in RepPaths.
  for (std::size_t index = 0; index < iResults.RepPaths.size(); ++index)
    ioText << "  " << index + 1 << ". "
           << (iResults.RepPaths[index].empty() ? std::string("(empty)") : PathText(iResults.RepPaths[index]))
           << "\n";
  ioText << "Highlighted set after: " << NamesOrEmpty(iResults.HighlightedAfter) << "\n";
}

// Looks the step up in the list of steps of the run. The filters and the simulation have flags of
// their own in the results, which ZORHostReportText uses instead.
bool Ran(const ZORHostResults& iResults, const std::string& iStep) {
  return std::find(iResults.Steps.begin(), iResults.Steps.end(), iStep) != iResults.Steps.end();
}

}  // namespace

// Builds one cell of the object table from left to right, in the order its legend explains. Shown
// 3 when 5 was asked, through a notification and with a 2D style, gives \"3 (asked 5)* +2D\";
// nothing shown when 0 was asked for lack of a style gives \"- (asked 0) !\".
std::string ZORHostStyleCell(const ZORHostObjectViewStyle& iStyle) {
  std::string cell = iStyle.Shown3D < 0 ? std::string("-") : std::to_string(iStyle.Shown3D);
  // Compares the raw numbers, so a negative Shown3D also counts as different from a requested 0,
  // and the cell says what was asked.
  if (iStyle.Shown3D != iStyle.Requested) cell += " (asked " + std::to_string(iStyle.Requested) + ")";
  if (iStyle.Via == "notification") cell += "*";
  if (iStyle.Styled2D) cell += " +2D";
  if (iStyle.MissingStyle) cell += " !";
  return cell;
}

// The section order is fixed here and does not depend on the order in iResults.Steps. Notes and
// leaks are written even when empty, as \"(none)\", so a reader can see that there was nothing to
// report.
std::string ZORHostReportText(const ZORHostResults& iResults) {
  std::ostringstream text;
  WriteHeader(iResults, text);
  WriteCalls(iResults, text);
  if (Ran(iResults, "selection")) WriteSelection(iResults, text);
  if (Ran(iResults, "styles")) WriteStyleTables(iResults, text);
  if (Ran(iResults, "shading")) WriteObjectStyles(iResults, text);
  if (iResults.FiltersRan) WriteFilters(iResults, text);
  if (iResults.SimulationRan) WriteSimulation(iResults, text);
  text << "\n== Notes\n";
  if (iResults.Notes.empty()) text << "(none)\n";
  for (const std::string& note : iResults.Notes) text << "- " << note << "\n";
  text << "\n== Objects left alive after the session reset\n";
  text << (iResults.Leaks.empty() ? std::string("(none)") : Join(iResults.Leaks, ", ")) << "\n";
  return text.str();
}
