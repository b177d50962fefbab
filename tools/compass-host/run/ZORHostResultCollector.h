// ZORHostResultCollector.h
//
// A sink that keeps the whole run: it fills a ZORHostResults from what the
// run streams, for the writers that need every result at once (and for
// tests). It costs what the results weigh; a run that writes only streaming
// outputs has none.
//
//   ZORHostResults results;
//   ZORHostResultCollector collector(results);
//   ZORRunHost(scene, "bike.json", options, {&collector});
//   WriteSomethingWhole(results);
//
// The results must outlive the collector; they are filled from empty.
#ifndef ZORHostResultCollector_H
#define ZORHostResultCollector_H

#include "run/ZORHostResultSink.h"

class ZORHostResultCollector : public ZORHostResultSink {
 public:
  explicit ZORHostResultCollector(ZORHostResults& oResults) : _Results(oResults) {}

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

 private:
  ZORHostResults& _Results;
};

#endif
