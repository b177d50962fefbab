// ZORHostResults.h
//
// What a run of the compass host found out, as plain data: the calls made
// to the library with their results and the assertion reports and trace
// lines each one made, and what the framework holds afterwards (the path
// lists, the style tables of the view modes, the style of each displayed
// object, the thinned shading lists, the highlighted set and the
// representation paths).
//
//   ZORHostResults results = ZORRunHost(scene, "bike.json", options);
//   ZORHostWriteReport(results, std::cout);
//
// The run streams its results to the writers as it makes them
// (ZORHostResultSink.h); ZORHostResults holds a whole run, for the writers
// that need all of it at once and for tests. A ZORHostResultCollector fills
// it from the stream, ZORHostReplayResults streams it again. It holds no
// framework object.
#ifndef ZORHostResults_H
#define ZORHostResults_H

#include <cstdint>
#include <string>
#include <vector>

// One call of an assertion reporter.
struct ZORHostAssertion {
  std::string Reporter;
  std::string Expression;
  std::string File;
  int Line = 0;
  bool HasMessage = false;
  std::string Message;
};

// One call of a library operation.
struct ZORHostCall {
  std::string Step;
  // Class and operation, "ZORPLMCompShadingUtilities::SetPLMViewMode".
  std::string Operation;
  // What was passed, in words.
  std::string Arguments;
  // Operations without a result (the path dump) have none.
  bool HasResult = true;
  int32_t Result = 0;
  std::vector<ZORHostAssertion> Reports;
  // Trace lines sent while the call ran ("topic: text").
  std::vector<std::string> Trace;
};

struct ZORHostPathList {
  std::string Key;    // "filtered", "unfiltered", "built", "subPaths", "clones"
  std::string Title;  // what the list is, for the report
  bool Made = false;  // false when the operation gave no list
  std::vector<std::vector<std::string>> Paths;
};

// One record of a view mode's style array.
struct ZORHostStyleRow {
  unsigned int Index = 0;
  // "default", "BI", "openness", "refinement".
  std::string Group;
  // The BI colour key, openness colour name or refinement colour name.
  std::string Name;
  bool HasMaterial = false;
  // The material's colour and transparency brought back to the scale 0 to
  // 255.
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  int Transparency = 0;
  uint32_t EdgeAttributes = 0;
  uint32_t EdgeColor = 0;
  int EdgeVisibility = 0;
};

struct ZORHostStyleTable {
  int ViewMode = 0;
  std::vector<ZORHostStyleRow> Rows;
};

// What one displayed object shows in one view mode.
struct ZORHostObjectViewStyle {
  int ViewMode = 0;
  // The style index the host asked for; MissingStyle when the object's
  // colour has no style in this view mode, which makes the host ask for 0.
  int Requested = 0;
  bool MissingStyle = false;
  // The style its 3D bag representation is drawn with, or -1.
  int Shown3D = -1;
  // "direct", "notification", or empty when the 3D style did not change.
  std::string Via;
  // The compass 2D representation: whether the object has one, whether it
  // shows a style, and the colour word of that style.
  bool Has2D = false;
  bool Styled2D = false;
  uint32_t Color2D = 0;
};

struct ZORHostObjectResult {
  std::string Name;
  std::string Parent;
  int Depth = 0;
  std::string Kind;
  std::string Visu;
  bool Displayed = false;
  // "refinement Released", "BI BI_Purchased", "openness Q_Open", "default".
  std::string StyleChoice;
  std::vector<ZORHostObjectViewStyle> Styles;
  // After the reset of the shading: the 3D style per shaded view mode (-1
  // for none) and whether the 2D representation still shows a style.
  std::vector<int> ResetShown3D;
  bool ResetStyled2D = false;
  // Model notifications received in all.
  int Notifications = 0;
};

struct ZORHostShadingItem {
  std::string Name;
  int Depth = 0;
  int Children = 0;
  int DepthOneCount = 0;  // after the terminal filter
};

// What the run is about: the scene, its session, what runs.
struct ZORHostRunHeader {
  std::string SceneName;
  std::string SceneSource;
  std::string Workshop;  // empty with HasWorkshop false
  bool HasWorkshop = false;
  std::string Workbench;
  bool HasWorkbench = false;
  bool Online = true;
  bool StyleNotifications = false;
  std::vector<int> ViewModes;
  std::vector<std::string> Steps;
  bool DebugFlag = false;
};

// What the styles step found; empty when it did not run.
struct ZORHostStyleResults {
  std::vector<int> RefinementIndexes;
  std::vector<ZORHostStyleTable> StyleTables;
  std::vector<std::string> OpennessContextsLoaded;
  // How often the library added and replaced a context while it built the
  // styles: a replace follows a switch between online and offline work.
  long AddContextCalls = 0;
  long ReplaceContextCalls = 0;
};

struct ZORHostResults : ZORHostRunHeader, ZORHostStyleResults {
  std::vector<ZORHostCall> Calls;

  // Selection.
  std::vector<std::string> KeptObjects;
  std::vector<ZORHostPathList> PathLists;

  // Shading, per object in tree order.
  std::vector<ZORHostObjectResult> Objects;
  int ViewerViewModeAfterReset = -1;
  bool HasViewer = false;

  // Shading input filters.
  bool FiltersRan = false;
  std::vector<ZORHostShadingItem> ShadingInputs;
  std::vector<std::string> AfterGhostFilter;
  std::vector<ZORHostShadingItem> AfterTerminalFilter;

  // Simulation.
  bool SimulationRan = false;
  std::vector<std::string> HighlightedBefore;
  std::vector<std::string> Saved;
  std::vector<std::string> HighlightedDuringSimulation;
  std::vector<std::vector<std::string>> RepPaths;
  std::vector<std::string> HighlightedAfter;

  // Remarks of the host on what it saw (a style that was not registered, an
  // output list of an unexpected size, objects left alive).
  std::vector<std::string> Notes;

  // Framework objects still alive after the session was reset ("class
  // (holds)"); a correct run leaves none.
  std::vector<std::string> Leaks;
};

// Whether the run took the step ("selection", "styles", "shading", ...).
bool ZORHostStepRan(const ZORHostRunHeader& iHeader, const std::string& iStep);

// "S_OK", "E_FAIL", ...; "HRESULT" for a code without a name.
std::string ZORHostResultName(int32_t iResult);
// "0x80004005".
std::string ZORHostHex(uint32_t iValue);

#endif
