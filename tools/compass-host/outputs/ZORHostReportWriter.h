// ZORHostReportWriter.h
//
// The readable report of a run (its sections are in docs/host-output.md):
// the calls with their results and reports, the path lists of the
// selection, the style table of each view mode, the style each displayed
// object shows in each view mode, the shading lists, the highlighted set
// around the simulation, the host's notes and any object left alive.
//
//   ZORHostWriteReport(results, std::cout);
//
// The report is written line by line as it is made. Every text that comes
// from the scene or the library (names, messages, trace lines) is shown
// through ZORHostEscapeControls, so that no name can act on a terminal or
// break a line, and table columns are aligned by their width on a terminal.
#ifndef ZORHostReportWriter_H
#define ZORHostReportWriter_H

#include <ostream>
#include <string>

#include "run/ZORHostResults.h"

void ZORHostWriteReport(const ZORHostResults& iResults, std::ostream& ioOut);

// One table cell of the object styles: the index the 3D representation
// shows ("-" for none), then "(asked N)" when that is not the index asked
// for, "*" when it came through a model notification, "+2D" when the
// compass 2D representation shows a style, "!" when the object's colour has
// no style in the view mode.
std::string ZORHostStyleCell(const ZORHostObjectViewStyle& iStyle);

#endif
