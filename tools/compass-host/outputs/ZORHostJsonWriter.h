// ZORHostJsonWriter.h
//
// The results of a run as one JSON document, for scripts that check a
// scene's outcome; its fields are in docs/host-output.md.
//
//   ZORHostJsonWriter json;
//   ZORRunHost(scene, "bike.json", options, {&json});   // the document is made as the run goes
//   json.Write(std::cout);                              // once the run is over
//
//   ZORHostWriteResultsJson(results, std::cout);         // from whole results
//
// The document is made as the results come (ZORHostJsonStream), in the
// same text as the whole document formatted at once, and kept in two
// ZORHostSpools (in memory while small, then in a file without a name): the
// header and the calls, which come first in the document but last from the
// run, and the sections after them. Write copies both out; it may be
// called more than once. Result codes come with their name and hexadecimal
// value, colour words in hexadecimal text ("0xFF800096"), style indexes as
// numbers.
#ifndef ZORHostJsonWriter_H
#define ZORHostJsonWriter_H

#include <ostream>

#include "common/ZORHostJsonStream.h"
#include "common/ZORHostSpool.h"
#include "run/ZORHostResultSink.h"

class ZORHostJsonWriter : public ZORHostResultSink {
 public:
  ZORHostJsonWriter();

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

  // The whole document, once OnEnd has come.
  void Write(std::ostream& ioOut);

 private:
  // The sections of the document after the calls, in their order.
  enum class Section { None, Selection, Styles, Objects, ShadingFilters, Simulation, End };
  // Writes null for each section between the last written and iSection,
  // left out because its step did not run.
  void Reach(Section iSection);

  ZORHostSpool _HeadText;
  ZORHostSpool _BodyText;
  ZORHostJsonStream _Head;
  ZORHostJsonStream _Body;
  Section _Written = Section::None;
};

void ZORHostWriteResultsJson(const ZORHostResults& iResults, std::ostream& ioOut);

#endif
