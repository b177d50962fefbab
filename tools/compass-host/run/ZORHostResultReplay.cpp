// Whole results streamed again (see ZORHostResultReplay.h).
#include "run/ZORHostResultReplay.h"

void ZORHostReplayResults(const ZORHostResults& iResults, ZORHostResultSink& ioSink) {
  typedef ZORHostItems<std::string> Names;
  ioSink.OnBegin(iResults);
  for (const ZORHostCall& call : iResults.Calls) {
    // Sinks are promised a call whose Trace is empty, so the lines are stripped from a copy, and
    // the results stay as they are.
    ZORHostCall withoutTrace = call;
    withoutTrace.Trace.clear();
    // The walk lends the lines of the original call; the copy's are already gone.
    ioSink.OnCall(withoutTrace, Names::Of(call.Trace));
  }
  ioSink.OnKeptObjects(Names::Of(iResults.KeptObjects));
  for (const ZORHostPathList& list : iResults.PathLists)
    ioSink.OnPathList({list.Key, list.Title, list.Made, ZORHostItems<std::vector<std::string>>::Of(list.Paths)});
  ioSink.OnStyles(iResults);
  ioSink.OnObjects(
      {ZORHostItems<ZORHostObjectResult>::Of(iResults.Objects), iResults.HasViewer, iResults.ViewerViewModeAfterReset});
  // An empty list alone would not show whether the step ran, so the flag decides whether a sink
  // hears of the filters at all.
  if (iResults.FiltersRan) {
    ioSink.OnFilterInputs(ZORHostItems<ZORHostShadingItem>::Of(iResults.ShadingInputs));
    ioSink.OnGhostFilterKept(Names::Of(iResults.AfterGhostFilter));
    ioSink.OnTerminalFilterKept(ZORHostItems<ZORHostShadingItem>::Of(iResults.AfterTerminalFilter));
  }
  if (iResults.SimulationRan) {
    ioSink.OnSimulationList(ZORHostSimulationList::HighlightedBefore, Names::Of(iResults.HighlightedBefore));
    ioSink.OnSimulationList(ZORHostSimulationList::Saved, Names::Of(iResults.Saved));
    ioSink.OnSimulationList(ZORHostSimulationList::HighlightedDuring, Names::Of(iResults.HighlightedDuringSimulation));
    // The representation paths stand between the sets highlighted during and after the simulation,
    // as in the run itself. A sink that writes as it goes depends on this place.
    ioSink.OnRepPaths(ZORHostItems<std::vector<std::string>>::Of(iResults.RepPaths));
    ioSink.OnSimulationList(ZORHostSimulationList::HighlightedAfter, Names::Of(iResults.HighlightedAfter));
  }
  ioSink.OnEnd(iResults.Notes, iResults.Leaks);
}
