/*
 * Answers questions about a scene already built: where an object stands, in what order the product
 * tree is walked, and what its kinds and style groups are called in text. Objects refer to each
 * other by name, so the tree walk turns names into positions in the scene's object list. It relies
 * on the parent and children names agreeing.
 */
#include "ZORHostScene.h"

#include <functional>
#include <map>

const ZORHostSceneObject* ZORHostScene::FindObject(const std::string& iName) const {
  int position = FindObjectPosition(iName);
  return position < 0 ? nullptr : &Objects[static_cast<std::size_t>(position)];
}

int ZORHostScene::FindObjectPosition(const std::string& iName) const {
  for (std::size_t position = 0; position < Objects.size(); ++position)
    if (Objects[position].Name == iName) return static_cast<int>(position);
  return -1;
}

// Gives (position, depth) pairs, each father before its children: for A with children B and C,
// listed in that order, the result is (0,0), (1,1), (2,1).
std::vector<std::pair<int, int>> ZORHostScene::TreeOrder() const {
  std::vector<std::pair<int, int>> order;
  std::map<std::string, int> positions;
  for (std::size_t position = 0; position < Objects.size(); ++position)
    positions.emplace(Objects[position].Name, static_cast<int>(position));
  // The reader guarantees a forest; the depth bound only keeps a scene built
  // by hand with a cycle from looping.
  std::function<void(int, int)> visit = [&](int iPosition, int iDepth) {
    if (iDepth > static_cast<int>(Objects.size())) return;
    order.emplace_back(iPosition, iDepth);
    for (const std::string& child : Objects[static_cast<std::size_t>(iPosition)].Children) {
      // A child name without an object is skipped here.
      auto found = positions.find(child);
      if (found != positions.end()) visit(found->second, iDepth + 1);
    }
  };
  // Walks start at objects with an empty parent name, so objects hanging under no such root do not
  // appear in the order.
  for (std::size_t position = 0; position < Objects.size(); ++position)
    if (Objects[position].Parent.empty()) visit(static_cast<int>(position), 0);
  return order;
}

const std::vector<std::string>& ZORHostInterfaceNames() {
  static const std::vector<std::string> _Names = {
      "ZORI3DGeoVisu",       "ZORIPLMNavRepInstance",        "ZORIImmUITreeNode", "ZORIPLMCompass2DRep",
      "ZORIModelEvents",     "ZORIPLMCompassNav3DCompliant", "ZORINavigateObject"};
  return _Names;
}

// Needs the parent names filled in first. A childless object is a part even at the top, because
// the children test comes first.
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
