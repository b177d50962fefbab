// Hooks of a host that call back in: each passes on to what it replaced,
// then runs the test's action.
#include "ZORTestHooks.h"

#include <utility>

ZORAssertionHook::ZORAssertionHook(std::function<void(const ZORAssertionReport&)> iAction)
    : _Action(std::move(iAction)) {
  // The replaced sink is the result and its context comes back through the last argument. Both are
  // kept, since forwarding and restoring need the pair.
  _PreviousSink = ZORSetAssertionSink(&Receive, this, &_pPreviousContext);
}

ZORAssertionHook::~ZORAssertionHook() { ZORSetAssertionSink(_PreviousSink, _pPreviousContext); }

void ZORAssertionHook::Receive(const ZORAssertionReport& iReport, void* ipContext) {
  auto* pHook = static_cast<ZORAssertionHook*>(ipContext);
  ++pHook->_CallCount;
  if (pHook->_PreviousSink)
    pHook->_PreviousSink(iReport, pHook->_pPreviousContext);
  else
    ZORWriteAssertionToStderr(iReport, nullptr);
  // The texts of the report live until this call returns: the action reads
  // them before anything else.
  pHook->_Action(iReport);
}

ZORTraceHook::ZORTraceHook(std::function<void(const char*, const char*)> iAction) : _Action(std::move(iAction)) {
  _PreviousSink = ZORSetTraceSink(&Receive, this, &_pPreviousContext);
}

ZORTraceHook::~ZORTraceHook() { ZORSetTraceSink(_PreviousSink, _pPreviousContext); }

void ZORTraceHook::Receive(const char* iTopic, const char* iText, void* ipContext) {
  auto* pHook = static_cast<ZORTraceHook*>(ipContext);
  // Counted before the action runs, so a line traced from inside the action counts as well: one
  // outer line whose action traces once more gives 2.
  ++pHook->_CallCount;
  // With no sink to pass on to, the line goes to stderr, so that installing the hook does not
  // silence it.
  if (pHook->_PreviousSink)
    pHook->_PreviousSink(iTopic, iText, pHook->_pPreviousContext);
  else
    ZORWriteTraceToStderr(iTopic, iText, nullptr);
  pHook->_Action(iTopic, iText);
}

ZORAllocationHook::ZORAllocationHook(std::function<void(std::size_t)> iAction) : _Action(std::move(iAction)) {
  _PreviousFilter = ZORSetAllocationFilter(&Receive, this, &_pPreviousContext);
}

ZORAllocationHook::~ZORAllocationHook() { ZORSetAllocationFilter(_PreviousFilter, _pPreviousContext); }

bool ZORAllocationHook::Receive(std::size_t iSize, void* ipContext) {
  auto* pHook = static_cast<ZORAllocationHook*>(ipContext);
  // The earlier filter is asked on every allocation, also on those the action makes, and its
  // answer is fixed before the action runs. A refused allocation still runs the action.
  const bool bGoesAhead = !pHook->_PreviousFilter || pHook->_PreviousFilter(iSize, pHook->_pPreviousContext);
  // Stops the recursion: if the action allocates twice, the earlier filter sees three allocations
  // but the call count rises by 1.
  if (!pHook->_bRunning) {
    ++pHook->_CallCount;
    pHook->_bRunning = true;
    pHook->_Action(iSize);
    pHook->_bRunning = false;
  }
  return bGoesAhead;
}
