// ZORHostResultSink.h
//
// What the run tells the writers of its results, as it goes: each library
// call as it returns, and each part of what the framework holds as soon as
// the step that makes it is done, lent for the length of the call (the
// lists are walked from the framework's own, ZORHostItems.h). A writer
// writes what it can at once and keeps only what it cannot write yet, so
// that the host's memory grows with the largest structure one step needs,
// not with the run.
//
//   class Counter : public ZORHostResultSink {   // counts the calls that failed
//    public:
//     int Failed = 0;
//     void OnCall(const ZORHostCall& iCall, const ZORHostItems<std::string>&) override {
//       if (iCall.HasResult && iCall.Result < 0) ++Failed;
//     }
//     ...                                          // the other events, empty
//   };
//   Counter counter;
//   ZORRunHost(scene, "bike.json", options, {&counter});
//
// The parts come in this order, each once; OnCall comes between OnBegin
// and OnEnd, any number of times, between any two of the others: a part
// comes as soon as the run has it, before the calls that come after it
// (the filters' inputs before the first filter is called):
//
//   OnBegin         the scene, the session, the view modes and steps
//   OnKeptObjects   the selection step: the objects FilterSelectionList
//                   kept (no objects when the step did not run)
//   OnPathList      the selection step: each path list, in the order of the
//                   results' PathLists (none when the step did not run)
//   OnStyles        the styles step (empty when it did not run)
//   OnObjects       every object in tree order, with what the shading step
//                   found (no styles when it did not run)
//   OnFilterInputs, OnGhostFilterKept, OnTerminalFilterKept  the filters
//                   step, only when it ran: its inputs, what the ghost
//                   filter kept, what the terminal filter kept
//   OnSimulationList, OnRepPaths  the simulation step, only when it ran: the
//                   highlighted set before, the saved objects, the set
//                   during the simulation, the representation paths, the
//                   set after, in this order
//   OnEnd           the host's notes and the objects left alive
//
// A sink may throw (memory running out, an output that cannot be written):
// the run then stops, gives up its session and lets the exception through.
// A sink must not call the library: it runs between the library's calls.
#ifndef ZORHostResultSink_H
#define ZORHostResultSink_H

#include <string>
#include <vector>

#include "run/ZORHostItems.h"
#include "run/ZORHostResults.h"

// One path list of the selection step; Paths are the names along each path,
// top down.
struct ZORHostPathListView {
  std::string Key;
  std::string Title;
  bool Made = false;
  ZORHostItems<std::vector<std::string>> Paths;
};

struct ZORHostObjectsView {
  ZORHostItems<ZORHostObjectResult> Objects;
  bool HasViewer = false;
  int ViewerViewModeAfterReset = -1;
};

// The lists of names of the simulation step, in the order they come.
enum class ZORHostSimulationList { HighlightedBefore, Saved, HighlightedDuring, HighlightedAfter };

class ZORHostResultSink {
 public:
  virtual ~ZORHostResultSink() = default;

  virtual void OnBegin(const ZORHostRunHeader& iHeader) = 0;
  // iCall's Trace is empty: its trace lines are iTrace.
  virtual void OnCall(const ZORHostCall& iCall, const ZORHostItems<std::string>& iTrace) = 0;
  virtual void OnKeptObjects(const ZORHostItems<std::string>& iNames) = 0;
  virtual void OnPathList(const ZORHostPathListView& iList) = 0;
  virtual void OnStyles(const ZORHostStyleResults& iStyles) = 0;
  virtual void OnObjects(const ZORHostObjectsView& iObjects) = 0;
  // The inputs' DepthOneCount is 0.
  virtual void OnFilterInputs(const ZORHostItems<ZORHostShadingItem>& iInputs) = 0;
  virtual void OnGhostFilterKept(const ZORHostItems<std::string>& iNames) = 0;
  virtual void OnTerminalFilterKept(const ZORHostItems<ZORHostShadingItem>& iItems) = 0;
  virtual void OnSimulationList(ZORHostSimulationList iWhich, const ZORHostItems<std::string>& iNames) = 0;
  virtual void OnRepPaths(const ZORHostItems<std::vector<std::string>>& iPaths) = 0;
  virtual void OnEnd(const std::vector<std::string>& iNotes, const std::vector<std::string>& iLeaks) = 0;
};

#endif
