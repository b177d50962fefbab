// The whole run kept from its stream (see ZORHostResultCollector.h).
#include "run/ZORHostResultCollector.h"

namespace {

template <typename Item>
std::vector<Item> Copy(const ZORHostItems<Item>& iItems) {
  std::vector<Item> items;
  items.reserve(iItems.GetCount());
  // The items are lent for the length of the event, so each one is copied into a vector that can
  // outlive it.
  iItems.ForEach([&items](const Item& iItem) { items.push_back(iItem); });
  return items;
}

}  // namespace

void ZORHostResultCollector::OnBegin(const ZORHostRunHeader& iHeader) {
  // Emptied first, so that results used for an earlier run keep none of its calls, lists or flags.
  // The assignment below then fills only the header part.
  _Results = ZORHostResults();
  static_cast<ZORHostRunHeader&>(_Results) = iHeader;
}

void ZORHostResultCollector::OnCall(const ZORHostCall& iCall, const ZORHostItems<std::string>& iTrace) {
  _Results.Calls.push_back(iCall);
  // The call comes with an empty trace, so its lines are copied from the separate walk into the
  // entry just added.
  _Results.Calls.back().Trace = Copy(iTrace);
}

void ZORHostResultCollector::OnKeptObjects(const ZORHostItems<std::string>& iNames) {
  _Results.KeptObjects = Copy(iNames);
}

void ZORHostResultCollector::OnPathList(const ZORHostPathListView& iList) {
  ZORHostPathList list;
  list.Key = iList.Key;
  list.Title = iList.Title;
  list.Made = iList.Made;
  list.Paths = Copy(iList.Paths);
  _Results.PathLists.push_back(std::move(list));
}

void ZORHostResultCollector::OnStyles(const ZORHostStyleResults& iStyles) {
  // Only the style part of the results is replaced; the calls and lists gathered so far stay.
  static_cast<ZORHostStyleResults&>(_Results) = iStyles;
}

void ZORHostResultCollector::OnObjects(const ZORHostObjectsView& iObjects) {
  _Results.Objects = Copy(iObjects.Objects);
  _Results.HasViewer = iObjects.HasViewer;
  _Results.ViewerViewModeAfterReset = iObjects.ViewerViewModeAfterReset;
}

void ZORHostResultCollector::OnFilterInputs(const ZORHostItems<ZORHostShadingItem>& iInputs) {
  // Set even for an empty input list: the flag is what tells a step that found nothing from one
  // that did not run, and the replay goes by it.
  _Results.FiltersRan = true;
  _Results.ShadingInputs = Copy(iInputs);
}

void ZORHostResultCollector::OnGhostFilterKept(const ZORHostItems<std::string>& iNames) {
  _Results.AfterGhostFilter = Copy(iNames);
}

void ZORHostResultCollector::OnTerminalFilterKept(const ZORHostItems<ZORHostShadingItem>& iItems) {
  _Results.AfterTerminalFilter = Copy(iItems);
}

void ZORHostResultCollector::OnSimulationList(ZORHostSimulationList iWhich, const ZORHostItems<std::string>& iNames) {
  // Whichever list comes first sets the flag, so the step counts as run even when all its lists
  // are empty.
  _Results.SimulationRan = true;
  switch (iWhich) {
    case ZORHostSimulationList::HighlightedBefore:
      _Results.HighlightedBefore = Copy(iNames);
      break;
    case ZORHostSimulationList::Saved:
      _Results.Saved = Copy(iNames);
      break;
    case ZORHostSimulationList::HighlightedDuring:
      _Results.HighlightedDuringSimulation = Copy(iNames);
      break;
    case ZORHostSimulationList::HighlightedAfter:
      _Results.HighlightedAfter = Copy(iNames);
      break;
  }
}

void ZORHostResultCollector::OnRepPaths(const ZORHostItems<std::vector<std::string>>& iPaths) {
  _Results.RepPaths = Copy(iPaths);
}

void ZORHostResultCollector::OnEnd(const std::vector<std::string>& iNotes, const std::vector<std::string>& iLeaks) {
  _Results.Notes = iNotes;
  _Results.Leaks = iLeaks;
}
