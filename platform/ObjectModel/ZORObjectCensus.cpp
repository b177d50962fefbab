#include "ZORObjectCensus.h"

#include "ZORBaseObject.h"

namespace {
ZORBaseObject* _pNewest = nullptr;
std::size_t _LiveCount = 0;
}  // namespace

std::size_t ZORObjectCensus::GetLiveCount() { return _LiveCount; }

void ZORObjectCensus::ForEach(const std::function<void(const ZORBaseObject&)>& iVisitor) {
  for (ZORBaseObject* pObject = _pNewest; pObject; pObject = pObject->_pCensusNext) iVisitor(*pObject);
}

void ZORObjectCensus::Enter(ZORBaseObject& iObject) {
  iObject._pCensusPrevious = nullptr;
  iObject._pCensusNext = _pNewest;
  if (_pNewest) _pNewest->_pCensusPrevious = &iObject;
  _pNewest = &iObject;
  ++_LiveCount;
}

void ZORObjectCensus::Leave(ZORBaseObject& iObject) {
  if (iObject._pCensusPrevious)
    iObject._pCensusPrevious->_pCensusNext = iObject._pCensusNext;
  else
    _pNewest = iObject._pCensusNext;
  if (iObject._pCensusNext) iObject._pCensusNext->_pCensusPrevious = iObject._pCensusPrevious;
  iObject._pCensusPrevious = iObject._pCensusNext = nullptr;
  --_LiveCount;
}
