// The heap bytes per item of the framework's common items, measured with
// the allocator's statistics (ZORBenchHeap.h) around making n of them,
// beside the least that would hold each: an object (a table of virtual
// functions and a hold count), paths of one to eight elements (an object and
// a pointer per element), list entries (a pointer), highlighted-set members
// (a pointer in the list of members and about two in the index), a graphic
// material (an object and its fifteen values and flag).
//
// Each is registered as "memory: NAME" for n = 10^3 to 10^6, run once, its
// label "bytes/item=B minimum=M"; scripts/bench.sh shows both in its memory
// columns and leaves the time out. A set member is counted without its
// object, which is made beforehand.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZORBenchHeap.h"
#include "ZORBenchSupport.h"
#include "ZORGraphicMaterial.h"
#include "ZORHSO.h"
#include "ZORListPtrZORBaseUnknown.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORPathElement.h"

namespace {
// What a row measures: Prepare makes what the items need and is not
// measured (the objects that a set's members are), Make makes n items and
// is, GiveUp gives everything back.
struct ZORBenchItems {
  std::function<void(int iCount)> Prepare = [](int) {};
  std::function<void(int iCount)> Make;
  std::function<void()> GiveUp;
};

void RunMemory(benchmark::State& ioState, long iMinimum, const std::function<ZORBenchItems()>& iItems) {
  const int count = static_cast<int>(ioState.range(0));
  long bytes = 0;
  for (auto _ : ioState) {
    ZORBenchItems items = iItems();
    items.Prepare(count);
    ZORBenchInputBytes made;
    items.Make(count);
    bytes = made.Get();
    items.GiveUp();
  }
  char label[96];
  std::snprintf(label, sizeof label, "bytes/item=%.1f minimum=%ld", static_cast<double>(bytes) / count, iMinimum);
  ioState.SetLabel(label);
}

bool RegisterMemory(const std::string& iName, long iMinimum, std::function<ZORBenchItems()> iItems) {
  for (long count : {1000L, 10000L, 100000L, 1000000L})
    benchmark::RegisterBenchmark(("memory: " + iName).c_str(),
                                 [iMinimum, iItems](benchmark::State& ioState) { RunMemory(ioState, iMinimum, iItems); })
        ->Arg(count)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}

// Framework objects made beforehand, and given back.
struct ZORBenchObjects {
  std::vector<ZORBaseObject*> Objects;
  void Make(int iCount) {
    Objects.reserve(static_cast<std::size_t>(iCount));
    for (int index = 0; index < iCount; ++index) Objects.push_back(new ZORBaseObject());
  }
  void GiveUp() {
    for (ZORBaseObject* pObject : Objects) pObject->Release();
    std::vector<ZORBaseObject*>().swap(Objects);
  }
};

// n framework objects (the array that keeps them is made beforehand).
ZORBenchItems Objects() {
  auto pObjects = std::make_shared<ZORBenchObjects>();
  ZORBenchItems items;
  items.Prepare = [pObjects](int iCount) { pObjects->Objects.reserve(static_cast<std::size_t>(iCount)); };
  items.Make = [pObjects](int iCount) { pObjects->Make(iCount); };
  items.GiveUp = [pObjects] { pObjects->GiveUp(); };
  return items;
}

// n paths of iDepth elements, each added below the leaf.
ZORBenchItems Paths(int iDepth) {
  auto pElements = std::make_shared<ZORBenchObjects>();
  auto pPaths = std::make_shared<std::vector<ZORPathElement*>>();
  ZORBenchItems items;
  items.Prepare = [pElements, pPaths, iDepth](int iCount) {
    pElements->Make(iDepth);
    pPaths->reserve(static_cast<std::size_t>(iCount));
  };
  items.Make = [pElements, pPaths](int iCount) {
    for (int index = 0; index < iCount; ++index) {
      ZORPathElement* pPath = new ZORPathElement();
      for (ZORBaseObject* pElement : pElements->Objects) pPath->AddChildElement(pElement);
      pPaths->push_back(pPath);
    }
  };
  items.GiveUp = [pElements, pPaths] {
    for (ZORPathElement* pPath : *pPaths) pPath->Release();
    pElements->GiveUp();
  };
  return items;
}

// A list of n entries, appended one by one.
template <class TList>
ZORBenchItems ListEntries() {
  auto pObject = std::make_shared<ZORBenchObjects>();
  auto pList = std::make_shared<TList>();
  ZORBenchItems items;
  items.Prepare = [pObject](int) { pObject->Make(1); };
  items.Make = [pObject, pList](int iCount) {
    for (int index = 0; index < iCount; ++index) pList->Append(pObject->Objects[0]);
  };
  items.GiveUp = [pObject, pList] {
    pList->RemoveAll(ZORCollec::ReleaseAllocation);
    pObject->GiveUp();
  };
  return items;
}

// A highlighted set of n members (the objects are made beforehand).
ZORBenchItems SetMembers() {
  auto pObjects = std::make_shared<ZORBenchObjects>();
  auto pHSO = std::make_shared<ZORHSO*>(nullptr);
  ZORBenchItems items;
  items.Prepare = [pObjects](int iCount) { pObjects->Make(iCount); };
  items.Make = [pObjects, pHSO](int) {
    *pHSO = new ZORHSO();
    for (ZORBaseObject* pObject : pObjects->Objects) (*pHSO)->AddElement(pObject);
    (*pHSO)->EndAddElements();
  };
  items.GiveUp = [pObjects, pHSO] {
    (*pHSO)->Release();
    pObjects->GiveUp();
  };
  return items;
}

// n materials, each given its colour as the style builders give it (ten calls).
ZORBenchItems Materials() {
  auto pMaterials = std::make_shared<std::vector<ZORGraphicMaterial*>>();
  ZORBenchItems items;
  items.Prepare = [pMaterials](int iCount) { pMaterials->reserve(static_cast<std::size_t>(iCount)); };
  items.Make = [pMaterials](int iCount) {
    for (int index = 0; index < iCount; ++index) {
      ZORGraphicMaterial* pMaterial = new ZORGraphicMaterial();
      pMaterial->SetColor(ZORAmbientColor, 0.5f, 0.25f, 1.0f);
      pMaterial->SetColor(ZORDiffuseColor, 0.5f, 0.25f, 1.0f);
      pMaterial->SetColor(ZORSpecularColor, 0.25f, 0.25f, 0.25f);
      for (int kind = 0; kind < ZORGraphicMaterial::CoefficientCount; ++kind)
        pMaterial->SetCoefficient(static_cast<ZORCoefficientType>(kind), 1.0f);
      pMaterial->SetMaterialPropertiesActivation(1);
      pMaterials->push_back(pMaterial);
    }
  };
  items.GiveUp = [pMaterials] {
    for (ZORGraphicMaterial* pMaterial : *pMaterials) pMaterial->Destroy();
  };
  return items;
}

[[maybe_unused]] const bool kRegistered[] = {
    RegisterMemory("framework object", 16, Objects),
    RegisterMemory("path of 1 element", 16 + 8, [] { return Paths(1); }),
    RegisterMemory("path of 2 elements", 16 + 16, [] { return Paths(2); }),
    RegisterMemory("path of 3 elements", 16 + 24, [] { return Paths(3); }),
    RegisterMemory("path of 4 elements", 16 + 32, [] { return Paths(4); }),
    RegisterMemory("path of 5 elements", 16 + 40, [] { return Paths(5); }),
    RegisterMemory("path of 6 elements", 16 + 48, [] { return Paths(6); }),
    RegisterMemory("path of 7 elements", 16 + 56, [] { return Paths(7); }),
    RegisterMemory("path of 8 elements", 16 + 64, [] { return Paths(8); }),
    RegisterMemory("pointer-list entry", 8, ListEntries<ZORListPtrZORBaseUnknown>),
    RegisterMemory("handle-list entry", 8, ListEntries<ZORListValZORBaseUnknown_var>),
    RegisterMemory("highlighted-set member", 24, SetMembers),
    RegisterMemory("graphic material", 16 + 64, Materials),
};
}  // namespace
