// ZORHostReportWriter.h
//
// The readable report of a run (its sections are in docs/host-output.md):
// the calls with their results and reports, the path lists of the
// selection, the style table of each view mode, the style each displayed
// object shows in each view mode, the shading lists, the highlighted set
// around the simulation, the host's notes and any object left alive.
//
//   std::cout << ZORHostReportText(results);
#ifndef ZORHostReportWriter_H
#define ZORHostReportWriter_H

#include <string>

#include "ZORHostResults.h"

std::string ZORHostReportText(const ZORHostResults& iResults);

// One table cell of the object styles: the index the 3D representation
// shows ("-" for none), then "(asked N)" when that is not the index asked
// for, "*" when it came through a model notification, "+2D" when the
// compass 2D representation shows a style, "!" when the object's colour has
// no style in the view mode.
std::string ZORHostStyleCell(const ZORHostObjectViewStyle& iStyle);

#endif
