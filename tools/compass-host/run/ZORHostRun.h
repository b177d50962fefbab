// ZORHostRun.h
//
// Runs the compass operations of the library on a scene, the way a host's
// compass commands call them, and streams what came out to the writers of
// its results as it comes (ZORHostResultSink.h), or collects it whole:
//
//   ZORHostRunOptions options;                        // every step, view modes 0 to 3
//   ZORRunHost(scene, "bike.json", options, {&reportWriter, &pictureWriter});
//   ZORHostResults results = ZORRunHost(scene, "bike.json", options);
//
// The steps, always in this order (a step left out of options.Steps is
// skipped):
//
//   selection   FilterSelectionList, NoFilterSelectionList and the three
//               filtered path lists built from its outputs
//   styles      BuildPLMRenderingStylesForRefinement with the scene's
//               refinement colours (view modes 0 to 3)
//   shading     for each chosen view mode SetPLMViewMode and
//               BuildShadingRepresentationForRefinement on the displayed
//               objects; then ResetShadingRepresentation for each and
//               ResetShadingRepresentationForRefinement
//   filters     FilterGhostedGeometryForShading, then
//               FilterTerminalGeometryForShading on the objects in tree order
//   simulation  SaveCurrentHSOList, BuildRepPathFromSelection, RestoreHSOList
//   dump        DumpPathElementOfLabel on each selection path, when
//               PLMCOMPASS_DEBUG holds an odd number
//
// Only the library's exported operations are called for the steps; the
// host reads the framework's state around them. The host's own work is
// linear in the size of the scene (the library's calls take what they
// take), and what it keeps between calls is what the step at hand needs:
// each result is handed to the sinks as soon as its step has it. The whole
// session is given up at the end (ZORResetSession()); framework objects
// still alive after that are listed in the results' Leaks.
#ifndef ZORHostRun_H
#define ZORHostRun_H

#include <functional>
#include <string>
#include <vector>

#include "run/ZORHostResultSink.h"
#include "run/ZORHostResults.h"
#include "scene/model/ZORHostScene.h"

struct ZORHostRunOptions {
  std::vector<int> ViewModes = {0, 1, 2, 3};
  std::vector<std::string> Steps = {"selection", "styles", "shading", "filters", "simulation", "dump"};
  // When given, hears what the run is about to do (each library call, with
  // its step and arguments, and the host's own work around them), for a
  // progress line.
  std::function<void(const std::string& iWhat)> Progress;
};

// The step names, in the order in which they run.
const std::vector<std::string>& ZORHostStepNames();

// Streams the results to every sink, in the order given; answers the
// framework objects left alive after the session reset (as OnEnd hears).
// An exception from a sink stops the run, which gives its session up and
// lets the exception through.
std::vector<std::string> ZORRunHost(const ZORHostScene& iScene, const std::string& iSource,
                                    const ZORHostRunOptions& iOptions, const std::vector<ZORHostResultSink*>& iSinks);

// The whole results of a run.
ZORHostResults ZORRunHost(const ZORHostScene& iScene, const std::string& iSource, const ZORHostRunOptions& iOptions);

#endif
