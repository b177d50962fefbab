// The run streams its results: the sinks hear each part as soon as its step
// has it (a section comes before the calls of the steps after it), in the
// documented order; every list lent can be walked again with the same
// items; the writers fed by the stream write the text they write from the
// whole results; and a sink that throws, wherever it throws, stops the run
// with its session given up (the test main checks that nothing is left
// alive and every manager was given back).
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "outputs/ZORHostJsonWriter.h"
#include "outputs/ZORHostReportWriter.h"
#include "outputs/ZORHostSvgWriter.h"
#include "run/ZORHostRun.h"
#include "scene/builtin/ZORHostBuiltInScene.h"

namespace {

// Hears the stream and writes down each event by name, the calls by their
// operation; walks every list twice and checks that both walks agree. It
// throws, once, at the event named in its constructor.
class ZORRecordingSink : public ZORHostResultSink {
 public:
  explicit ZORRecordingSink(std::string iThrowAt = "") : _ThrowAt(std::move(iThrowAt)) {}

  std::vector<std::string> Events;

  void OnBegin(const ZORHostRunHeader&) override { Hear("begin"); }
  void OnCall(const ZORHostCall& iCall, const ZORHostItems<std::string>& iTrace) override {
    Walk(iTrace);
    Hear("call " + iCall.Operation.substr(iCall.Operation.find("::") + 2));
  }
  void OnKeptObjects(const ZORHostItems<std::string>& iNames) override {
    Walk(iNames);
    Hear("kept");
  }
  void OnPathList(const ZORHostPathListView& iList) override {
    Walk(iList.Paths);
    Hear("paths " + iList.Key);
  }
  void OnStyles(const ZORHostStyleResults&) override { Hear("styles"); }
  void OnObjects(const ZORHostObjectsView& iObjects) override {
    std::vector<std::string> names;
    iObjects.Objects.ForEach([&names](const ZORHostObjectResult& iObject) { names.push_back(iObject.Name); });
    std::vector<std::string> again;
    iObjects.Objects.ForEach([&again](const ZORHostObjectResult& iObject) { again.push_back(iObject.Name); });
    EXPECT_EQ(names, again);
    EXPECT_EQ(iObjects.Objects.GetCount(), names.size());
    Hear("objects");
  }
  void OnFilterInputs(const ZORHostItems<ZORHostShadingItem>& iInputs) override {
    WalkItems(iInputs);
    Hear("filter inputs");
  }
  void OnGhostFilterKept(const ZORHostItems<std::string>& iNames) override {
    Walk(iNames);
    Hear("ghost filter");
  }
  void OnTerminalFilterKept(const ZORHostItems<ZORHostShadingItem>& iItems) override {
    WalkItems(iItems);
    Hear("terminal filter");
  }
  void OnSimulationList(ZORHostSimulationList iWhich, const ZORHostItems<std::string>& iNames) override {
    static const char* const _Names[] = {"highlighted before", "saved", "highlighted during", "highlighted after"};
    Walk(iNames);
    Hear(_Names[static_cast<int>(iWhich)]);
  }
  void OnRepPaths(const ZORHostItems<std::vector<std::string>>& iPaths) override {
    Walk(iPaths);
    Hear("rep paths");
  }
  void OnEnd(const std::vector<std::string>&, const std::vector<std::string>&) override { Hear("end"); }

  // The events other than calls.
  std::vector<std::string> Sections() const {
    std::vector<std::string> sections;
    for (const std::string& event : Events)
      if (event.compare(0, 5, "call ") != 0) sections.push_back(event);
    return sections;
  }
  std::size_t Position(const std::string& iEvent) const {
    for (std::size_t index = 0; index < Events.size(); ++index)
      if (Events[index] == iEvent) return index;
    ADD_FAILURE() << "no event " << iEvent;
    return Events.size();
  }

 private:
  void Hear(const std::string& iEvent) {
    Events.push_back(iEvent);
    if (iEvent == _ThrowAt) {
      _ThrowAt.clear();
      throw std::runtime_error("sink fault at " + iEvent);
    }
  }
  template <typename Item>
  void Walk(const ZORHostItems<Item>& iItems) {
    std::vector<Item> first, second;
    iItems.ForEach([&first](const Item& iItem) { first.push_back(iItem); });
    iItems.ForEach([&second](const Item& iItem) { second.push_back(iItem); });
    EXPECT_EQ(first, second);
    EXPECT_EQ(iItems.GetCount(), first.size());
  }
  void WalkItems(const ZORHostItems<ZORHostShadingItem>& iItems) {
    std::vector<std::string> first, second;
    iItems.ForEach([&first](const ZORHostShadingItem& iItem) {
      first.push_back(iItem.Name + " " + std::to_string(iItem.Depth) + " " + std::to_string(iItem.DepthOneCount));
    });
    iItems.ForEach([&second](const ZORHostShadingItem& iItem) {
      second.push_back(iItem.Name + " " + std::to_string(iItem.Depth) + " " + std::to_string(iItem.DepthOneCount));
    });
    EXPECT_EQ(first, second);
    EXPECT_EQ(iItems.GetCount(), first.size());
  }

  std::string _ThrowAt;
};

ZORHostRunOptions Steps(std::vector<std::string> iSteps) {
  ZORHostRunOptions options;
  options.Steps = std::move(iSteps);
  return options;
}

TEST(ZORHostStreamTest, SectionsComeInTheirOrderAsSoonAsTheirStepHasThem) {
  ZORHostScene scene = ZORHostBuiltInScene();
  ZORRecordingSink sink;
  ZORRunHost(scene, ZORHostBuiltInSceneSource, ZORHostRunOptions(), {&sink});
  EXPECT_EQ((std::vector<std::string>{"begin", "kept", "paths filtered", "paths unfiltered", "paths built",
                                      "paths subPaths", "paths clones", "styles", "objects", "filter inputs",
                                      "ghost filter", "terminal filter", "highlighted before", "saved",
                                      "highlighted during", "rep paths", "highlighted after", "end"}),
            sink.Sections());
  // Each part comes right after the call that makes it, before the calls
  // of the next step: nothing waits for the run's end.
  EXPECT_LT(sink.Position("call FilterSelectionList"), sink.Position("kept"));
  EXPECT_LT(sink.Position("kept"), sink.Position("call NoFilterSelectionList"));
  EXPECT_LT(sink.Position("paths clones"), sink.Position("call BuildPLMRenderingStylesForRefinement"));
  EXPECT_LT(sink.Position("call ResetShadingRepresentationForRefinement"), sink.Position("objects"));
  EXPECT_LT(sink.Position("objects"), sink.Position("call FilterGhostedGeometryForShading"));
  EXPECT_LT(sink.Position("filter inputs"), sink.Position("call FilterGhostedGeometryForShading"));
  EXPECT_LT(sink.Position("ghost filter"), sink.Position("call FilterTerminalGeometryForShading"));
  EXPECT_LT(sink.Position("saved"), sink.Position("call BuildRepPathFromSelection"));
  EXPECT_LT(sink.Position("rep paths"), sink.Position("call RestoreHSOList"));
}

TEST(ZORHostStreamTest, StepsLeftOutTellOnlyTheSectionsEveryRunHas) {
  ZORHostScene scene = ZORHostBuiltInScene();
  ZORRecordingSink sink;
  ZORRunHost(scene, ZORHostBuiltInSceneSource, Steps({"styles", "dump"}), {&sink});
  EXPECT_EQ((std::vector<std::string>{"begin", "kept", "call BuildPLMRenderingStylesForRefinement", "styles",
                                      "objects", "end"}),
            sink.Events);
}

// The writers fed as the run goes write what they write from the whole
// results (whose calls all come first): the calls they must hold back while
// the sections come do not change their text.
TEST(ZORHostStreamTest, WritersFedByTheStreamWriteWhatTheyWriteFromWholeResults) {
  ZORHostScene scene = ZORHostBuiltInScene();
  for (const std::vector<std::string>& steps :
       {ZORHostRunOptions().Steps, std::vector<std::string>{"shading", "simulation"},
        std::vector<std::string>{"selection", "filters"}}) {
    SCOPED_TRACE(steps.size());
    ZORHostReportWriter report;
    ZORHostJsonWriter json;
    ZORHostSvgWriter svg;
    ZORRunHost(scene, ZORHostBuiltInSceneSource, Steps(steps), {&report, &json, &svg});
    ZORHostResults results = ZORRunHost(scene, ZORHostBuiltInSceneSource, Steps(steps));

    std::ostringstream streamed, whole;
    report.Write(streamed);
    ZORHostWriteReport(results, whole);
    EXPECT_EQ(whole.str(), streamed.str());
    std::ostringstream streamedJson, wholeJson;
    json.Write(streamedJson);
    ZORHostWriteResultsJson(results, wholeJson);
    EXPECT_EQ(wholeJson.str(), streamedJson.str());
    std::ostringstream streamedSvg, wholeSvg;
    svg.Write(streamedSvg);
    ZORHostWriteSvg(results, wholeSvg);
    EXPECT_EQ(wholeSvg.str(), streamedSvg.str());
    EXPECT_NE(std::string::npos, streamed.str().find("== Objects left alive after the session reset\n(none)\n"));
  }
}

class ZORHostStreamFaultTest : public ::testing::TestWithParam<std::string> {};

// The test main checks, after each case, that the run's framework objects
// are gone and its managers given back, however far the run came.
TEST_P(ZORHostStreamFaultTest, SinkThatThrowsStopsTheRunWithItsSessionGivenUp) {
  ZORHostScene scene = ZORHostBuiltInScene();
  ZORRecordingSink faulty(GetParam());
  ZORRecordingSink other;
  EXPECT_THROW(ZORRunHost(scene, ZORHostBuiltInSceneSource, ZORHostRunOptions(), {&faulty, &other}),
               std::runtime_error);
  // The sink after the faulty one did not hear the event that failed.
  ASSERT_FALSE(faulty.Events.empty());
  EXPECT_EQ(GetParam(), faulty.Events.back());
  EXPECT_EQ(faulty.Events.size() - 1, other.Events.size());
}

INSTANTIATE_TEST_SUITE_P(Events, ZORHostStreamFaultTest,
                         ::testing::Values("begin", "call FilterSelectionList", "kept", "paths unfiltered",
                                           "paths clones", "styles", "call BuildShadingRepresentationForRefinement",
                                           "objects", "filter inputs", "ghost filter", "terminal filter",
                                           "saved", "rep paths", "highlighted after", "end"),
                         [](const ::testing::TestParamInfo<std::string>& iInfo) {
                           std::string name;
                           for (char character : iInfo.param)
                             if (std::isalnum(static_cast<unsigned char>(character))) name += character;
                           return name;
                         });

}  // namespace
