// ZORIImmUITreeNode.h
//
// Marks an object that is a node of a user-interface tree (an entry of the
// feature tree, not a product object). Selection filters leave out paths
// whose leaf hangs under such a node.
#ifndef ZORIImmUITreeNode_H
#define ZORIImmUITreeNode_H

#include "ZORCxxStandard.h"

#include "ZORInterface.h"

extern ExportedByZORPlatform const IID IID_ZORIImmUITreeNode;

class ExportedByZORPlatform ZORIImmUITreeNode : public ZORBaseUnknown {
  ZOR_DECLARE_INTERFACE(ZORIImmUITreeNode)
};

typedef ZORInterface_var<ZORIImmUITreeNode> ZORIImmUITreeNode_var;

#endif
