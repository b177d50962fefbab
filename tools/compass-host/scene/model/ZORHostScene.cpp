/*
 * Finds a scene's objects by name, lists them in tree order, and supplies the fixed names for
 * interfaces, classes, kinds and styles. Objects refer to one another by name, so names have to be
 * turned back into positions in Objects: a single lookup scans the list, while the tree walk
 * builds an index first. No method changes the scene or keeps a result, so Objects may be edited
 * between calls.
 */
#include "scene/model/ZORHostScene.h"

#include <string_view>

#include "common/ZORHostNameIndex.h"

// The pointer goes into Objects itself, so it is good only until that vector grows, shrinks or is
// replaced.
const ZORHostSceneObject* ZORHostScene::FindObject(const std::string& iName) const {
  int position = FindObjectPosition(iName);
  return position < 0 ? nullptr : &Objects[static_cast<std::size_t>(position)];
}

int ZORHostScene::FindObjectPosition(const std::string& iName) const {
  for (std::size_t position = 0; position < Objects.size(); ++position)
    if (Objects[position].Name == iName) return static_cast<int>(position);
  return -1;
}

std::vector<std::pair<int, int>> ZORHostScene::TreeOrder() const {
  // Of two objects of one name (a scene made by hand), the first is found.
  auto nameAt = [this](std::size_t iPosition) -> std::string_view { return Objects[iPosition].Name; };
  ZORHostNameIndex positions;
  positions.Build(Objects.size(), nameAt);
  // Depth first with a stack of its own, so that a deep structure cannot
  // exhaust the call stack. The reader guarantees a forest; the visited
  // marks only keep a scene built by hand with a cycle from looping.
  std::vector<std::pair<int, int>> order;
  // Indexed by position in Objects, so two objects of one name are marked apart.
  std::vector<bool> visited(Objects.size(), false);
  std::vector<std::pair<int, int>> pending;
  // Pushed from last to first because the stack gives back the last one pushed: top objects at 0
  // and 3 go in as 3, 0 and come out as 0, 3.
  for (std::size_t top = Objects.size(); top-- > 0;)
    if (Objects[top].Parent.empty()) pending.emplace_back(static_cast<int>(top), 0);
  while (!pending.empty()) {
    // Copied out of the stack, since pop_back ends the life of the entry.
    auto [position, depth] = pending.back();
    pending.pop_back();
    // An object reached a second time keeps its first place and depth.
    if (visited[static_cast<std::size_t>(position)]) continue;
    visited[static_cast<std::size_t>(position)] = true;
    order.emplace_back(position, depth);
    const std::vector<std::string>& children = Objects[static_cast<std::size_t>(position)].Children;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      long found = positions.Find(*child, nameAt);
      // A child name that no object bears is skipped.
      if (found >= 0) pending.emplace_back(static_cast<int>(found), depth + 1);
    }
  }
  return order;
}

const std::vector<std::string>& ZORHostInterfaceNames() {
  static const std::vector<std::string> _Names = {
      "ZORI3DGeoVisu",       "ZORIPLMNavRepInstance",        "ZORIImmUITreeNode", "ZORIPLMCompass2DRep",
      "ZORIModelEvents",     "ZORIPLMCompassNav3DCompliant", "ZORINavigateObject"};
  return _Names;
}

const std::vector<std::string>& ZORHostClassIdNames() {
  static const std::vector<std::string> _Names = {"ZORHostProduct", "ZORHostAssembly", "ZORHostPart",
                                                  "ZORHostObject",  "ZORBaseObject",   "ZORBaseUnknown"};
  return _Names;
}

// Reads both Children and Parent, so both must be filled in before the call.
ZORHostObjectKind ZORHostDefaultObjectKind(const ZORHostSceneObject& iObject) {
  if (iObject.Children.empty()) return ZORHostObjectKind::Part;
  return iObject.Parent.empty() ? ZORHostObjectKind::Product : ZORHostObjectKind::Assembly;
}

const char* ZORHostObjectKindName(ZORHostObjectKind iKind) {
  switch (iKind) {
    case ZORHostObjectKind::Product:
      return "product";
    case ZORHostObjectKind::Assembly:
      return "assembly";
    case ZORHostObjectKind::Part:
      return "part";
  }
  // Reached only by a value outside the enumerators.
  return "part";
}

const char* ZORHostVisuKindName(ZORHostVisuKind iKind) {
  switch (iKind) {
    case ZORHostVisuKind::None:
      return "none";
    case ZORHostVisuKind::Rep:
      return "rep";
    case ZORHostVisuKind::BagRep:
      return "bag";
  }
  return "none";
}

const char* ZORHostStyleGroupName(ZORHostStyleChoice::Group iGroup) {
  switch (iGroup) {
    case ZORHostStyleChoice::Default:
      return "default";
    case ZORHostStyleChoice::BI:
      return "BI";
    case ZORHostStyleChoice::Openness:
      return "openness";
    case ZORHostStyleChoice::Refinement:
      return "refinement";
  }
  return "default";
}
