// The shading input filters against the walks that they replace, which
// removed each item with a RemovePosition of every list: on the same lists,
// both leave the same lists and the same holds, and make the same calls on
// every object (casts, IsGhosted, AddRef, Release, deletions) in the same
// order.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ZORIPLMCompassNav3DCompliant.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORPLMCompShadingUtilities.h"
#include "ZORRawCollint.h"
#include "ZORTestLoggedObject.h"

namespace {
// The ghost filter as it was: a removal per ghosted item.
HRESULT GhostFilterOneByOne(ZORListValZORBaseUnknown_var& ioShadingInput, ZORListPtrZORBaseUnknown& ioShadingVisu) {
  if (ioShadingInput.Size() != ioShadingVisu.Size()) return E_INVALIDARG;
  ZORIPLMCompassNav3DCompliant_var spNav3D;
  for (int position = ioShadingInput.Size(); position >= 1; --position) {
    int ghosted = 0;
    spNav3D = ioShadingInput[position];
    ZORBaseUnknown* pVisuComponent = ioShadingVisu[position];
    if (NULL_var != spNav3D && SUCCEEDED(spNav3D->IsGhosted(ghosted)) && 0 != ghosted) {
      ioShadingInput.RemovePosition(position);
      ioShadingVisu.RemovePosition(position);
      if (pVisuComponent) pVisuComponent->Release();
    }
  }
  return S_OK;
}

// The terminal filter as it was: a removal per item with children.
HRESULT TerminalFilterOneByOne(ZORListValZORBaseUnknown_var& ioShadingInput, ZORListPtrZORBaseUnknown& ioShadingVisu,
                               ZORRawCollint& ioShadingNumberChildren, ZORRawCollint& ioShadingDepthInTree,
                               ZORRawCollint& oShadingDepthOneCount) {
  oShadingDepthOneCount.RemoveAll(ZORCollec::KeepAllocation);
  const int nbItems = ioShadingInput.Size();
  if (nbItems != ioShadingVisu.Size() || nbItems != ioShadingNumberChildren.Size() ||
      nbItems != ioShadingDepthInTree.Size())
    return E_INVALIDARG;
  oShadingDepthOneCount.Size(nbItems);
  int depthOneCount = 0;
  for (int position = nbItems; position >= 1; --position) {
    if (1 == ioShadingDepthInTree[position]) ++depthOneCount;
    if (0 == ioShadingNumberChildren[position]) {
      oShadingDepthOneCount[position] = depthOneCount;
      continue;
    }
    ZORBaseUnknown* pVisuComponent = ioShadingVisu[position];
    if (pVisuComponent) pVisuComponent->Release();
    ioShadingInput.RemovePosition(position);
    ioShadingVisu.RemovePosition(position);
    ioShadingNumberChildren.RemovePosition(position);
    ioShadingDepthInTree.RemovePosition(position);
    oShadingDepthOneCount.RemovePosition(position);
  }
  return S_OK;
}

// One item of the shading lists. An object or visu component named twice is
// one object in two items; the first item that names an object sets how it
// answers.
struct ZORWalkItem {
  const char* Object;  // null: a null handle
  const char* Visu;    // null: no visu component
  bool Removed;        // ghosted, and with children
  bool Navigable = true;
  HRESULT GhostResult = S_OK;
  int Depth = 1;
};

ZORWalkItem Kept(const char* iObject, const char* iVisu, int iDepth = 1) {
  return {iObject, iVisu, false, true, S_OK, iDepth};
}
ZORWalkItem Gone(const char* iObject, const char* iVisu, int iDepth = 1) {
  return {iObject, iVisu, true, true, S_OK, iDepth};
}

// The lists of a set of items, with their objects writing into one log.
// Recording starts with Run; the set-up is not logged.
class ZORWalkWorld {
 public:
  explicit ZORWalkWorld(const std::vector<ZORWalkItem>& iItems) {
    _Log.SetRecording(false);
    for (const ZORWalkItem& item : iItems) {
      ZORTestLoggedObject* pObject = item.Object ? Named(item.Object, item.Navigable) : nullptr;
      if (pObject && _Configured.insert(pObject).second) {
        pObject->SetGhosted(item.Removed ? 1 : 0);
        pObject->SetIsGhostedResult(item.GhostResult);
      }
      Input.Append(pObject ? pObject->AsUnknown() : nullptr);
      ZORTestLoggedObject* pVisu = item.Visu ? Named(item.Visu, false) : nullptr;
      if (pVisu) pVisu->AddRef();  // the visu list's hold
      Visu.Append(pVisu ? pVisu->AsUnknown() : nullptr);
      NumberOfChildren.Append(item.Removed ? 1 : 0);
      Depth.Append(item.Depth);
    }
    DepthOneCount.Append(77);
  }
  ~ZORWalkWorld() {
    _Log.SetRecording(false);
    for (int position = 1; position <= Visu.Size(); ++position)
      if (Visu[position]) Visu[position]->Release();
    Input.RemoveAll();
    for (auto& named : _Objects) named.second->Release();
  }
  ZORWalkWorld(const ZORWalkWorld&) = delete;
  ZORWalkWorld& operator=(const ZORWalkWorld&) = delete;

  template <class TFilter>
  HRESULT Run(TFilter iFilter) {
    _Log.SetRecording(true);
    HRESULT rc = iFilter(*this);
    _Log.SetRecording(false);
    return rc;
  }

  const std::vector<std::string>& GetLog() const { return _Log.GetEntries(); }

  // Every list as names and values, and the holds on every object.
  std::vector<std::string> Describe() const {
    std::vector<std::string> lines;
    for (int position = 1; position <= Input.Size(); ++position) lines.push_back("input " + NameOf(Input[position]));
    for (int position = 1; position <= Visu.Size(); ++position) lines.push_back("visu " + NameOf(Visu[position]));
    for (const ZORRawCollint* pList : {&NumberOfChildren, &Depth, &DepthOneCount}) {
      std::string values = "ints";
      for (int position = 1; position <= pList->Size(); ++position) values += " " + std::to_string((*pList)[position]);
      lines.push_back(values);
    }
    for (const auto& named : _Objects)
      lines.push_back("holds " + named.first + " " + std::to_string(named.second->GetHoldCount()));
    return lines;
  }

  ZORListValZORBaseUnknown_var Input;
  ZORListPtrZORBaseUnknown Visu;
  ZORRawCollint NumberOfChildren;
  ZORRawCollint Depth;
  ZORRawCollint DepthOneCount;

 private:
  ZORTestLoggedObject* Named(const char* iName, bool iNavigable) {
    auto found = _Objects.find(iName);
    if (found != _Objects.end()) return found->second;
    return _Objects[iName] = new ZORTestLoggedObject(iName, _Log, iNavigable);
  }
  static std::string NameOf(const ZORBaseUnknown* ipObject) {
    if (!ipObject) return "<null>";
    return static_cast<const ZORTestLoggedObject*>(ZORGetBaseObject(ipObject))->GetName();
  }

  ZORTestCallLog _Log;  // outlives the objects, which log their deletion
  std::map<std::string, ZORTestLoggedObject*> _Objects;
  std::set<ZORTestLoggedObject*> _Configured;
};

struct ZORWalkCase {
  const char* Name;
  std::vector<ZORWalkItem> Items;
};

std::vector<ZORWalkCase> WalkCases() {
  ZORWalkItem notNavigable = Gone("N", "NV");
  notNavigable.Navigable = false;
  ZORWalkItem failing = Gone("F", "FV");
  failing.GhostResult = E_FAIL;
  ZORWalkItem positive = Gone("S", "SV");
  positive.GhostResult = S_FALSE;
  return {
      {"NothingRemoved", {Kept("A", "AV"), Kept("B", "BV", 2), Kept("C", "CV")}},
      {"EverythingRemoved", {Gone("A", "AV"), Gone("B", "BV", 2), Gone("C", "CV")}},
      {"FirstRemoved", {Gone("A", "AV"), Kept("B", "BV"), Kept("C", "CV", 2)}},
      {"LastRemoved", {Kept("A", "AV", 2), Kept("B", "BV"), Gone("C", "CV")}},
      {"BothEndsRemoved", {Gone("A", "AV"), Kept("B", "BV", 2), Kept("C", "CV"), Gone("D", "DV", 2)}},
      {"AdjacentRemoved", {Kept("A", "AV"), Kept("B", "BV"), Gone("C", "CV"), Gone("D", "DV", 2), Kept("E", "EV")}},
      {"EveryOtherRemoved",
       {Gone("A", "AV"), Kept("B", "BV", 2), Gone("C", "CV"), Kept("D", "DV"), Gone("E", "EV", 2), Kept("F", "FV")}},
      // One object, or one visu component, in two items: each item gives up
      // its own hold.
      {"OneObjectTwiceRemoved", {Gone("A", "AV"), Kept("B", "BV"), Gone("A", "AV2")}},
      {"OneVisuTwiceOnceRemoved", {Gone("A", "V"), Kept("B", "V"), Gone("C", "CV")}},
      {"NullEntries", {Gone("A", nullptr), {nullptr, "XV", false}, Kept("B", nullptr, 2), Gone("C", "CV")}},
      {"GhostAnswersThatKeep", {notNavigable, Gone("A", "AV"), failing, positive, Kept("B", "BV")}},
      {"Empty", {}},
  };
}

void PrintTo(const ZORWalkCase& iCase, std::ostream* opStream) { *opStream << iCase.Name; }

class ZORShadingFilterWalk : public ::testing::TestWithParam<ZORWalkCase> {};

std::string WalkCaseName(const ::testing::TestParamInfo<ZORWalkCase>& iInfo) { return iInfo.param.Name; }

TEST_P(ZORShadingFilterWalk, GhostFilterDoesWhatTheRemovalsOneByOneDid) {
  ZORWalkWorld reference(GetParam().Items);
  ZORWalkWorld world(GetParam().Items);
  EXPECT_EQ(reference.Run([](ZORWalkWorld& ioWorld) { return GhostFilterOneByOne(ioWorld.Input, ioWorld.Visu); }),
            world.Run([](ZORWalkWorld& ioWorld) {
              return ZORPLMCompShadingUtilities::FilterGhostedGeometryForShading(ioWorld.Input, ioWorld.Visu);
            }));
  EXPECT_EQ(reference.GetLog(), world.GetLog());
  EXPECT_EQ(reference.Describe(), world.Describe());
}

TEST_P(ZORShadingFilterWalk, TerminalFilterDoesWhatTheRemovalsOneByOneDid) {
  ZORWalkWorld reference(GetParam().Items);
  ZORWalkWorld world(GetParam().Items);
  EXPECT_EQ(reference.Run([](ZORWalkWorld& ioWorld) {
    return TerminalFilterOneByOne(ioWorld.Input, ioWorld.Visu, ioWorld.NumberOfChildren, ioWorld.Depth,
                                  ioWorld.DepthOneCount);
  }),
            world.Run([](ZORWalkWorld& ioWorld) {
              return ZORPLMCompShadingUtilities::FilterTerminalGeometryForShading(
                  ioWorld.Input, ioWorld.Visu, ioWorld.NumberOfChildren, ioWorld.Depth, ioWorld.DepthOneCount);
            }));
  EXPECT_EQ(reference.GetLog(), world.GetLog());
  EXPECT_EQ(reference.Describe(), world.Describe());
}

INSTANTIATE_TEST_SUITE_P(Items, ZORShadingFilterWalk, ::testing::ValuesIn(WalkCases()), WalkCaseName);
}  // namespace
