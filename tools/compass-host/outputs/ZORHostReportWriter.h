// ZORHostReportWriter.h
//
// The readable report of a run (its sections are in docs/host-output.md):
// the calls with their results and reports, the path lists of the
// selection, the style table of each view mode, the style each displayed
// object shows in each view mode, the shading lists, the highlighted set
// around the simulation, the host's notes and any object left alive.
//
//   ZORHostReportWriter report;
//   ZORRunHost(scene, "bike.json", options, {&report});   // the report is made as the run goes
//   report.Write(std::cout);                              // once the run is over
//
//   ZORHostWriteReport(results, std::cout);                // from whole results
//
// The report is made as the results come and kept in two ZORHostSpools
// (in memory while small, then in a file without a name): the calls, whose
// numbers are aligned to the last one's width, and the sections after
// them. Write copies both out; it may be called more than once.
//
// Every text that comes from the scene or the library (names, messages,
// trace lines) is shown through ZORHostEscapeControls, so that no name can
// act on a terminal or break a line, and table columns are aligned by their
// width on a terminal. The report stays a small multiple of the scene: a
// column is padded no wider than ZORHostTextTable::kMaxPaddedWidth, and a
// row of the object styles deeper than kMaxIndentedDepth shows its depth
// in place of more indentation.
#ifndef ZORHostReportWriter_H
#define ZORHostReportWriter_H

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "common/ZORHostSpool.h"
#include "run/ZORHostResultSink.h"

class ZORHostReportWriter : public ZORHostResultSink {
 public:
  // The object styles indent each row by twice its depth down to this depth.
  static constexpr int kMaxIndentedDepth = 16;

  ZORHostReportWriter() = default;

  void OnBegin(const ZORHostRunHeader& iHeader) override;
  void OnCall(const ZORHostCall& iCall, const ZORHostItems<std::string>& iTrace) override;
  void OnKeptObjects(const ZORHostItems<std::string>& iNames) override;
  void OnPathList(const ZORHostPathListView& iList) override;
  void OnStyles(const ZORHostStyleResults& iStyles) override;
  void OnObjects(const ZORHostObjectsView& iObjects) override;
  void OnFilterInputs(const ZORHostItems<ZORHostShadingItem>& iInputs) override;
  void OnGhostFilterKept(const ZORHostItems<std::string>& iNames) override;
  void OnTerminalFilterKept(const ZORHostItems<ZORHostShadingItem>& iItems) override;
  void OnSimulationList(ZORHostSimulationList iWhich, const ZORHostItems<std::string>& iNames) override;
  void OnRepPaths(const ZORHostItems<std::vector<std::string>>& iPaths) override;
  void OnEnd(const std::vector<std::string>& iNotes, const std::vector<std::string>& iLeaks) override;

  // The whole report, once OnEnd has come.
  void Write(std::ostream& ioOut);

 private:
  // The lines of the calls, each one record behind a mark.
  void CallLine(char iMark, const std::string& iText);
  // The sections: text shown through ZORHostEscapeControls, gathered into
  // lines and handed to the spool in large pieces.
  void Text(std::string_view iText);
  // Text already shown as the report shows it (a table's lines).
  void Raw(std::string_view iText);
  void EndLine();
  void Line(std::string_view iText) {
    Text(iText);
    EndLine();
  }
  void Heading(const char* iTitle);
  // "(empty)" or the names joined by ", ".
  void Names(const ZORHostItems<std::string>& iNames);
  void Paths(const ZORHostItems<std::vector<std::string>>& iPaths);
  void FlushBody();

  ZORHostRunHeader _Header;
  ZORHostSpool _Calls;
  std::size_t _CallCount = 0;
  ZORHostSpool _Body;
  std::string _Text;
};

void ZORHostWriteReport(const ZORHostResults& iResults, std::ostream& ioOut);

// One table cell of the object styles: the index the 3D representation
// shows ("-" for none), then "(asked N)" when that is not the index asked
// for, "*" when it came through a model notification, "+2D" when the
// compass 2D representation shows a style, "!" when the object's colour has
// no style in the view mode.
std::string ZORHostStyleCell(const ZORHostObjectViewStyle& iStyle);

// The first cell of an object's row: its name indented by twice its depth,
// or, deeper than kMaxIndentedDepth, at that indentation behind its depth
// ("(depth 37) Bolt").
std::string ZORHostObjectCell(int iDepth, const std::string& iName);

#endif
