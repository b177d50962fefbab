// The checks of a scene that need the whole scene (see ZORHostSceneChecks.h).
// Names are looked up through hash tables over the scene's own strings
// (objects through a ZORHostNameIndex), which stay where they are while the
// checks run: the checks take time linear in the size of the scene.
#include "scene/json/ZORHostSceneChecks.h"

#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "common/ZORHostNameIndex.h"

namespace {

const std::string kObjects = "/objects";
// A cycle's message names at most this many objects (or one more, where
// that takes less room than a count).
const std::size_t kCycleObjectsShown = 8;

class ZORHostSceneChecker {
 public:
  ZORHostSceneChecker(ZORHostScene& ioScene, const ZORHostScenePositions& iPositions, const ZORHostSceneSource& iSource)
      : _Scene(ioScene), _Positions(iPositions), _Source(iSource) {}

  void Run() {
    CheckUniqueNames();
    LinkStructure();
    CheckStyles();
    CheckSelection();
    CheckHighlighted();
  }

 private:
  [[noreturn]] void Fail(std::size_t iOffset, const std::string& iPath, const std::string& iMessage) const {
    throw _Source.ErrorAt(iOffset, iPath, iMessage);
  }

  // The names of the objects by their position, for the index.
  auto NameAt() const {
    return [this](std::size_t iPosition) -> std::string_view { return _Scene.Objects[iPosition].Name; };
  }

  // Fails at the first entry whose name an earlier entry of the list has.
  template <class TList, class TNameOf, class TPathOf>
  void CheckListedOnce(const TList& iList, TNameOf iNameOf, const std::size_t* ipOffsets, TPathOf iPathOf,
                       const std::string& iWhat, const char* iTwice) const {
    std::unordered_set<std::string_view> names;
    names.reserve(iList.size());
    for (std::size_t index = 0; index < iList.size(); ++index) {
      const std::string& name = iNameOf(iList[index]);
      if (!names.insert(name).second)
        Fail(ipOffsets[index], iPathOf(index), iWhat + " " + ZORHostQuoted(name) + " is " + iTwice);
    }
  }

  void CheckUniqueNames() {
    const std::vector<ZORHostSceneObject>& objects = _Scene.Objects;
    _ObjectPositions.Reserve(objects.size());
    for (std::size_t position = 0; position < objects.size(); ++position)
      if (_ObjectPositions.Insert(position, NameAt()) >= 0)
        Fail(_Positions.ObjectNames[position], ZORHostPointerChild(ZORHostPointerChild(kObjects, position), "name"),
             "object " + ZORHostQuoted(objects[position].Name) + " is described twice");

    CheckListedOnce(
        _Scene.BIColors, [](const ZORHostBIColor& iColor) -> const std::string& { return iColor.Key; },
        _Positions.BIColorKeys.data(),
        [](std::size_t iIndex) { return ZORHostPointerChild(ZORHostPointerChild("/biColors", iIndex), "key"); },
        "BI colour", "listed twice");
    const std::string contexts = "/opennessContexts";
    CheckListedOnce(
        _Scene.OpennessContexts,
        [](const ZORHostOpennessContext& iContext) -> const std::string& { return iContext.Name; },
        _Positions.OpennessContextNames.data(),
        [&](std::size_t iIndex) { return ZORHostPointerChild(ZORHostPointerChild(contexts, iIndex), "name"); },
        "openness context", "listed twice");
    for (std::size_t context = 0; context < _Scene.OpennessContexts.size(); ++context) {
      std::string colors = ZORHostPointerChild(ZORHostPointerChild(contexts, context), "colors");
      CheckListedOnce(
          _Scene.OpennessContexts[context].Colors,
          [](const ZORHostOpennessColor& iColor) -> const std::string& { return iColor.Name; },
          _Positions.OpennessColorNames.data() + _Positions.OpennessColorStarts[context],
          [&](std::size_t iIndex) { return ZORHostPointerChild(ZORHostPointerChild(colors, iIndex), "name"); },
          "openness colour", "listed twice");
    }
    CheckListedOnce(
        _Scene.RefinementColors, [](const ZORHostRefinementColor& iColor) -> const std::string& { return iColor.Name; },
        _Positions.RefinementColorNames.data(),
        [](std::size_t iIndex) {
          return ZORHostPointerChild(ZORHostPointerChild("/refinementColors", iIndex), "name");
        },
        "refinement colour", "listed twice");
  }

  static std::string ChildrenPath(std::size_t iPosition, std::size_t iIndex) {
    return ZORHostPointerChild(ZORHostPointerChild(ZORHostPointerChild(kObjects, iPosition), "children"), iIndex);
  }

  std::size_t ChildOffset(std::size_t iPosition, std::size_t iIndex) const {
    return _Positions.Children[_Positions.ChildrenStarts[iPosition] + iIndex];
  }

  // Parents from the children lists, the checks that make the structure a
  // forest, and the kinds that follow from it.
  void LinkStructure() {
    std::vector<ZORHostSceneObject>& objects = _Scene.Objects;
    const std::size_t none = SIZE_MAX;
    // The object whose children list named the object: a second mention in
    // the same list is a repeat, one in another list a second parent.
    std::vector<std::size_t> parents(objects.size(), none);

    for (std::size_t position = 0; position < objects.size(); ++position) {
      const ZORHostSceneObject& object = objects[position];
      for (std::size_t index = 0; index < object.Children.size(); ++index) {
        const std::string& childName = object.Children[index];
        long found = _ObjectPositions.Find(childName, NameAt());
        if (found < 0)
          Fail(ChildOffset(position, index), ChildrenPath(position, index),
               "unknown object " + ZORHostQuoted(childName));
        std::size_t child = static_cast<std::size_t>(found);
        if (parents[child] == position)
          Fail(ChildOffset(position, index), ChildrenPath(position, index),
               "child " + ZORHostQuoted(childName) + " is listed twice");
        if (parents[child] != none)
          Fail(ChildOffset(position, index), ChildrenPath(position, index),
               "object " + ZORHostQuoted(childName) + " is already a child of " +
                   ZORHostQuoted(objects[parents[child]].Name) + "; an object has one parent");
        parents[child] = position;
      }
    }

    // With one parent each, the objects of a cycle are those whose chain of
    // parents comes back to where it started. Each object is walked once:
    // a walk stops at an object that an earlier walk cleared.
    enum : unsigned char { Unvisited, OnWalk, Cleared };
    std::vector<unsigned char> states(objects.size(), Unvisited);
    std::vector<std::size_t> walk;
    for (std::size_t start = 0; start < objects.size(); ++start) {
      walk.clear();
      std::size_t current = start;
      while (current != none && states[current] == Unvisited) {
        states[current] = OnWalk;
        walk.push_back(current);
        current = parents[current];
      }
      if (current != none && states[current] == OnWalk) ReportCycle(parents, current);
      for (std::size_t visited : walk) states[visited] = Cleared;
    }

    for (std::size_t position = 0; position < objects.size(); ++position) {
      if (parents[position] != none) objects[position].Parent = objects[parents[position]].Name;
    }
    for (std::size_t position = 0; position < objects.size(); ++position)
      if (!_Positions.KindGiven[position]) objects[position].Kind = ZORHostDefaultObjectKind(objects[position]);
  }

  // Names the cycle through iOnCycle downwards, at the children entry of
  // its father that names it.
  [[noreturn]] void ReportCycle(const std::vector<std::size_t>& iParents, std::size_t iOnCycle) const {
    const std::vector<ZORHostSceneObject>& objects = _Scene.Objects;
    std::vector<std::size_t> upwards{iOnCycle};
    for (std::size_t current = iParents[iOnCycle]; current != iOnCycle; current = iParents[current])
      upwards.push_back(current);
    // Top down from iOnCycle back to it; a long cycle is named by its first
    // objects and its end, so that the message stays one readable line.
    std::vector<std::size_t> downwards{iOnCycle};
    downwards.insert(downwards.end(), upwards.rbegin(), upwards.rend());
    std::string cycle;
    for (std::size_t step = 0; step < downwards.size(); ++step) {
      if (step == kCycleObjectsShown - 1 && downwards.size() > kCycleObjectsShown + 1) {
        std::size_t leftOut = downwards.size() - kCycleObjectsShown;
        cycle += " -> (" + std::to_string(leftOut) + " more object" + (leftOut == 1 ? "" : "s") + ")";
        step = downwards.size() - 1;
      }
      cycle += (step == 0 ? "" : " -> ") + ZORHostQuoted(objects[downwards[step]].Name);
    }
    std::size_t father = iParents[iOnCycle];
    const std::vector<std::string>& children = objects[father].Children;
    std::size_t index = 0;
    while (index < children.size() && children[index] != objects[iOnCycle].Name) ++index;
    Fail(ChildOffset(father, index), ChildrenPath(father, index), "cycle in the product structure: " + cycle);
  }

  void CheckStyles() const {
    std::unordered_set<std::string_view> biKeys;
    for (const ZORHostBIColor& color : _Scene.BIColors) biKeys.insert(color.Key);
    std::unordered_set<std::string_view> opennessNames;
    for (const ZORHostOpennessContext& context : _Scene.OpennessContexts)
      for (const ZORHostOpennessColor& color : context.Colors) opennessNames.insert(color.Name);
    std::unordered_set<std::string_view> refinementNames;
    for (const ZORHostRefinementColor& color : _Scene.RefinementColors) refinementNames.insert(color.Name);

    for (std::size_t position = 0; position < _Scene.Objects.size(); ++position) {
      const ZORHostStyleChoice& style = _Scene.Objects[position].Style;
      const std::unordered_set<std::string_view>* pNames = nullptr;
      const char* pField = nullptr;
      const char* pWhat = nullptr;
      switch (style.What) {
        case ZORHostStyleChoice::Default:
          continue;
        case ZORHostStyleChoice::BI:
          pNames = &biKeys;
          pField = "bi";
          pWhat = "unknown BI colour ";
          break;
        case ZORHostStyleChoice::Openness:
          pNames = &opennessNames;
          pField = "openness";
          pWhat = "unknown openness colour ";
          break;
        case ZORHostStyleChoice::Refinement:
          pNames = &refinementNames;
          pField = "refinement";
          pWhat = "unknown refinement colour ";
          break;
      }
      if (!pNames->count(style.Name))
        Fail(_Positions.ObjectStyles[position],
             ZORHostPointerChild(ZORHostPointerChild(ZORHostPointerChild(kObjects, position), "style"), pField),
             pWhat + ZORHostQuoted(style.Name));
    }
  }

  const ZORHostSceneObject* Lookup(const std::string& iName) const {
    long found = _ObjectPositions.Find(iName, NameAt());
    return found < 0 ? nullptr : &_Scene.Objects[static_cast<std::size_t>(found)];
  }

  void CheckSelection() const {
    for (std::size_t index = 0; index < _Scene.Selection.size(); ++index) {
      const std::vector<std::string>& steps = _Scene.Selection[index];
      std::string path = ZORHostPointerChild("/selection", index);
      for (std::size_t step = 0; step < steps.size(); ++step) {
        std::size_t offset = _Positions.SelectionSteps[_Positions.SelectionStarts[index] + step];
        const ZORHostSceneObject* pObject = Lookup(steps[step]);
        if (!pObject) Fail(offset, ZORHostPointerChild(path, step), "unknown object " + ZORHostQuoted(steps[step]));
        if (step == 0 && !pObject->Parent.empty())
          Fail(offset, ZORHostPointerChild(path, step),
               "a selection path starts at a top object; " + ZORHostQuoted(steps[step]) + " is a child of " +
                   ZORHostQuoted(pObject->Parent));
        if (step > 0 && pObject->Parent != steps[step - 1])
          Fail(offset, ZORHostPointerChild(path, step),
               ZORHostQuoted(steps[step]) + " is not a child of " + ZORHostQuoted(steps[step - 1]));
      }
    }
  }

  void CheckHighlighted() const {
    // Each name stands for its object: a repeat is an object listed before.
    std::vector<bool> listed(_Scene.Objects.size(), false);
    for (std::size_t index = 0; index < _Scene.Highlighted.size(); ++index) {
      const std::string& name = _Scene.Highlighted[index];
      const ZORHostSceneObject* pObject = Lookup(name);
      if (!pObject)
        Fail(_Positions.Highlighted[index], ZORHostPointerChild("/highlighted", index),
             "unknown object " + ZORHostQuoted(name));
      std::size_t position = static_cast<std::size_t>(pObject - _Scene.Objects.data());
      if (listed[position])
        Fail(_Positions.Highlighted[index], ZORHostPointerChild("/highlighted", index),
             "object " + ZORHostQuoted(name) + " is listed twice");
      listed[position] = true;
    }
  }

  ZORHostScene& _Scene;
  const ZORHostScenePositions& _Positions;
  const ZORHostSceneSource& _Source;
  ZORHostNameIndex _ObjectPositions;
};

}  // namespace

void ZORCheckHostScene(ZORHostScene& ioScene, const ZORHostScenePositions& iPositions,
                       const ZORHostSceneSource& iSource) {
  ZORHostSceneChecker(ioScene, iPositions, iSource).Run();
}
