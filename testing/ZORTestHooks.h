// ZORTestHooks.h
//
// A host's hooks that call back into the library or the framework, for
// tests of a hostile but legal host: an assertion sink, a trace sink and an
// allocation filter that run an action of the test.
//
//   ZORReportRecorder reports;                                   // installed first
//   ZORAssertionHook resetting([](const ZORAssertionReport&) { ZORResetSession(); });
//   ZORAllocationHook rebuilding([&](std::size_t) { Build(); }); // on each funnel allocation
//   ZORTraceRecorder trace;
//   ZORTraceHook filtering([&](const char*, const char*) { Filter(selection); });
//
// Each hook installs itself for its scope and passes every report, line or
// allocation on to what was installed before it (a recorder keeps
// recording; the allocation goes ahead unless the filter before it refuses
// it), after that, for reports and lines, its action runs. A report or a
// line made by the action reaches the hook again, so that an action that
// reports on every report recurses as a host's would. An allocation made by
// the action does not run the action again: a filter that allocates would
// otherwise never end. Destroying a hook puts back what was installed
// before it; hooks are destroyed in the reverse order of their making.
#ifndef ZORTestHooks_H
#define ZORTestHooks_H

#include <cstddef>
#include <functional>

#include "ZORAllocation.h"
#include "ZORAssertionReporters.h"
#include "ZORTrace.h"

class ZORAssertionHook {
 public:
  explicit ZORAssertionHook(std::function<void(const ZORAssertionReport&)> iAction);
  ~ZORAssertionHook();
  ZORAssertionHook(const ZORAssertionHook&) = delete;
  ZORAssertionHook& operator=(const ZORAssertionHook&) = delete;

  // Reports that reached the hook.
  int GetCallCount() const { return _CallCount; }

 private:
  static void Receive(const ZORAssertionReport& iReport, void* ipContext);

  std::function<void(const ZORAssertionReport&)> _Action;
  ZORAssertionSink _PreviousSink = nullptr;
  void* _pPreviousContext = nullptr;
  int _CallCount = 0;
};

class ZORTraceHook {
 public:
  explicit ZORTraceHook(std::function<void(const char* iTopic, const char* iText)> iAction);
  ~ZORTraceHook();
  ZORTraceHook(const ZORTraceHook&) = delete;
  ZORTraceHook& operator=(const ZORTraceHook&) = delete;

  int GetCallCount() const { return _CallCount; }

 private:
  static void Receive(const char* iTopic, const char* iText, void* ipContext);

  std::function<void(const char*, const char*)> _Action;
  ZORTraceSink _PreviousSink = nullptr;
  void* _pPreviousContext = nullptr;
  int _CallCount = 0;
};

class ZORAllocationHook {
 public:
  explicit ZORAllocationHook(std::function<void(std::size_t iSize)> iAction);
  ~ZORAllocationHook();
  ZORAllocationHook(const ZORAllocationHook&) = delete;
  ZORAllocationHook& operator=(const ZORAllocationHook&) = delete;

  // Allocations that ran the action.
  int GetCallCount() const { return _CallCount; }

 private:
  static bool Receive(std::size_t iSize, void* ipContext);

  std::function<void(std::size_t)> _Action;
  ZORAllocationFilter _PreviousFilter = nullptr;
  void* _pPreviousContext = nullptr;
  bool _bRunning = false;
  int _CallCount = 0;
};

#endif
