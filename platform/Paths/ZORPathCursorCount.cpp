// The count of one path's cursor calls: a stack of counts, the newest
// watching.
#include "ZORPathCursorCount.h"

ZORPathCursorCount* ZORPathCursorCount::_pWatching = nullptr;

ZORPathCursorCount::ZORPathCursorCount(const ZORPathElement& iPath) : _pPath(&iPath), _pPrevious(_pWatching) {
  _pWatching = this;
}

ZORPathCursorCount::~ZORPathCursorCount() { _pWatching = _pPrevious; }
