// ZORLibraryFaultCases.h
//
// An exported operation of the library run with allocation 1, 2, 3 ...
// failing, once or from then on, through the framework's funnel or through
// operator new, and checked against its fault-free run: the out-of-memory
// loops of the library's suites.
//
//   ZORLibraryFaultCase test;
//   test.Name = "CloneFilteredPathElementList";
//   test.Run = [&] { return ZORPLMCompFilterUtilities::CloneFilteredPathElementList(pPaths, pOutput); };
//   test.Describe = [&] { return ZORDescribeList(pOutput); };        // the outputs, one line per entry
//   test.CleanUp = [&] { ZORGiveUpPathList(pOutput); };
//   test.FailureAnswers = {E_INVALIDARG, E_FAIL};
//   test.FailureReports = {{ZORPointerReporter, "opPathElementList"}, {ZORPointerReporter, "pClonedPath"}};
//   ZORCheckLibraryFaultCase(mode, test);
//
// The fault-free run must answer test.Answer without a report. Then, for
// k = 1, 2, ... until a run meets no fault (ZORForEachAllocationFault), a
// run that meets a fault must:
// - answer one of test.FailureAnswers, or let std::bad_alloc through, which
//   only operator new throws (the funnel gives null, and the library
//   catches nothing); an answer that is none of them must be the fault-free
//   answer: a failure that passes as success leaves its outputs as the
//   fault-free run does;
// - make no report but those of test.FailureReports, and at least one when
//   it answers anything but the fault-free answer or leaves outputs other
//   than the fault-free ones (std::bad_alloc aside, which says it itself):
//   no failure passes unreported;
// - pass test.CheckFaulted, which compares its outputs with those of the
//   fault-free run and with those before the run (by default they are a
//   prefix of the fault-free ones: what was built before the failure, with
//   its holds).
// A run that meets no fault answers and describes as the fault-free run,
// without a report. Every run, cleaned up, leaves no framework object alive,
// every singleton balanced, and test.DescribeLent (what the caller lends,
// its holds for instance) as before the run was prepared. Prepare, Describe, CheckFaulted
// and CleanUp run with no fault armed; Prepare gives each run fresh inputs.
#ifndef ZORLibraryFaultCases_H
#define ZORLibraryFaultCases_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZORTestAllocationFaults.h"
#include "ZORTestFaultCases.h"
#include "ZORTestHolds.h"
#include "ZORTestReports.h"
#include "ZORTestSingletons.h"

// Outputs of an operation as text, one line per entry.
typedef std::vector<std::string> ZOROutputLines;

// What a faulted run gave: the allocation that failed first, the answer
// (ZORThrewBadAlloc when std::bad_alloc came through) and the reports; and
// the answer of the fault-free run.
struct ZORLibraryFaultRun {
  int Failing = 0;
  HRESULT Answer = S_OK;
  const ZORReportRecorder* pReports = nullptr;
  HRESULT FaultFreeAnswer = S_OK;
  bool Threw() const { return Answer == ZORThrewBadAlloc; }
};

typedef std::function<::testing::AssertionResult(const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                                                 const ZOROutputLines& iFaulted, const ZORLibraryFaultRun& iRun)>
    ZORFaultedOutputsCheck;

// Where the operation's allocations come from, as the loops see them: funnel
// allocations are seen through operator new too.
enum ZORAllocatingSources { ZORAllocatesNothing, ZORAllocatesOutsideTheFunnel, ZORAllocatesThroughTheFunnel };

struct ZORLibraryFaultCase {
  const char* Name = "";
  std::function<void()> Prepare;  // optional
  std::function<HRESULT()> Run;
  std::function<ZOROutputLines()> Describe;
  std::function<ZOROutputLines()> DescribeLent;  // optional
  std::function<void()> CleanUp;                 // optional
  HRESULT Answer = S_OK;
  std::vector<HRESULT> FailureAnswers;
  ZORReportList FailureReports;
  ZORFaultedOutputsCheck CheckFaulted;  // optional: ZOROutputsArePrefix
  ZORAllocatingSources Allocates = ZORAllocatesThroughTheFunnel;
  // A fault met inside a host's object that the operation receives as one
  // of the object's ordinary answers (a navigation object that gives no
  // texts when it cannot make their list): the outputs may then differ from
  // the fault-free ones without a report; test.CheckFaulted says how.
  bool HostAnswersHideFaults = false;
};

inline std::string ZORJoinLines(const ZOROutputLines& iLines) {
  std::string text;
  for (const std::string& line : iLines) text += "\n    " + line;
  return iLines.empty() ? std::string(" (none)") : text;
}

// A faulted run that answers as the fault-free run did claims its work
// done: its outputs must then be the fault-free ones.
inline ::testing::AssertionResult ZORNoFailurePassingAsSuccess(const ZOROutputLines& iFaultFree,
                                                               const ZOROutputLines& iFaulted,
                                                               const ZORLibraryFaultRun& iRun) {
  if (iRun.Threw() || iRun.Answer != iRun.FaultFreeAnswer || iFaulted == iFaultFree)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a failure that passes as success: the fault-free answer with outputs:"
                                       << ZORJoinLines(iFaulted) << "\n  the fault-free ones:" << ZORJoinLines(iFaultFree);
}

// The outputs of a faulted run are the first ones of the fault-free run.
inline ::testing::AssertionResult ZOROutputsArePrefix(const ZOROutputLines& iFaultFree, const ZOROutputLines&,
                                                      const ZOROutputLines& iFaulted, const ZORLibraryFaultRun& iRun) {
  ::testing::AssertionResult success = ZORNoFailurePassingAsSuccess(iFaultFree, iFaulted, iRun);
  if (!success) return success;
  if (iFaulted.size() <= iFaultFree.size() && std::equal(iFaulted.begin(), iFaulted.end(), iFaultFree.begin()))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "outputs:" << ZORJoinLines(iFaulted)
                                       << "\n  are no prefix of the fault-free ones:" << ZORJoinLines(iFaultFree);
}

// A faulted run leaves the outputs as they were before it.
inline ::testing::AssertionResult ZOROutputsAsBefore(const ZOROutputLines& iFaultFree, const ZOROutputLines& iBefore,
                                                     const ZOROutputLines& iFaulted, const ZORLibraryFaultRun& iRun) {
  ::testing::AssertionResult success = ZORNoFailurePassingAsSuccess(iFaultFree, iFaulted, iRun);
  if (!success) return success;
  if (iFaulted == iBefore) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "outputs:" << ZORJoinLines(iFaulted)
                                       << "\n  are not as before the run:" << ZORJoinLines(iBefore);
}

// Every report of the recorder is one of iAllowed.
inline ::testing::AssertionResult ZORReportsAmong(const ZORReportRecorder& iReports, const ZORReportList& iAllowed) {
  for (const ZORRecordedReport& report : iReports.GetReports()) {
    bool bAllowed = false;
    for (const std::pair<const char*, const char*>& allowed : iAllowed)
      if (report.Reporter == allowed.first && report.Expression == allowed.second && !report.HasMessage)
        bAllowed = true;
    if (!bAllowed) return ::testing::AssertionFailure() << "a report the design does not give: " << report;
  }
  return ::testing::AssertionSuccess();
}

// Runs iCase under every fault of iMode; answers the number of runs that met
// a fault.
inline int ZORCheckLibraryFaultCase(const ZORAllocationFaultMode& iMode, const ZORLibraryFaultCase& iCase) {
  SCOPED_TRACE(iCase.Name);
  ZORCensusSnapshot census;
  ZORSingletonBalance balance;
  auto prepare = [&] {
    if (iCase.Prepare) iCase.Prepare();
  };
  auto lent = [&] { return iCase.DescribeLent ? iCase.DescribeLent() : ZOROutputLines(); };
  auto cleanUp = [&] {
    if (iCase.CleanUp) iCase.CleanUp();
  };

  ZOROutputLines faultFree;
  {
    ZORReportRecorder reports;
    const ZOROutputLines lentBefore = lent();
    prepare();
    EXPECT_EQ(iCase.Answer, ZORRunCatchingBadAlloc(iCase.Run)) << "the fault-free run";
    EXPECT_TRUE(reports.HasNone()) << "the fault-free run";
    faultFree = iCase.Describe();
    cleanUp();
    EXPECT_EQ(lentBefore, lent()) << "the fault-free run";
  }

  ZOROutputLines before;
  ZOROutputLines lentBefore;
  std::unique_ptr<ZORReportRecorder> pReports;
  const int faulted = ZORForEachAllocationFault(
      iMode,
      [&](int) {
        lentBefore = lent();
        prepare();
        before = iCase.Describe();
        pReports = std::make_unique<ZORReportRecorder>();
      },
      [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        const HRESULT rc = ZORRunCatchingBadAlloc(iCase.Run);
        ioFaults.Disarm();
        SCOPED_TRACE(::testing::Message() << "allocation " << iFailing << " fails");
        const ZOROutputLines outputs = iCase.Describe();
        if (ioFaults.GetFailureCount() == 0) {
          EXPECT_EQ(iCase.Answer, rc);
          EXPECT_TRUE(pReports->HasNone());
          EXPECT_EQ(faultFree, outputs);
        } else {
          const ZORLibraryFaultRun faultedRun{iFailing, rc, pReports.get(), iCase.Answer};
          const std::vector<HRESULT>& answers = iCase.FailureAnswers;
          if (faultedRun.Threw()) {
            EXPECT_EQ(ZORAllocationFaultInjector::OperatorNew, iMode.Source) << "the funnel gives null, never throws";
          } else if (std::find(answers.begin(), answers.end(), rc) == answers.end()) {
            EXPECT_EQ(iCase.Answer, rc) << "an answer that the design does not give";
          }
          EXPECT_TRUE(ZORReportsAmong(*pReports, iCase.FailureReports));
          if (!faultedRun.Threw() && (rc != iCase.Answer || (outputs != faultFree && !iCase.HostAnswersHideFaults))) {
            EXPECT_FALSE(pReports->HasNone()) << "a failure without a report: answer " << rc << ", outputs:"
                                              << ZORJoinLines(outputs);
          }
          const ZORFaultedOutputsCheck& check = iCase.CheckFaulted ? iCase.CheckFaulted : ZOROutputsArePrefix;
          EXPECT_TRUE(check(faultFree, before, outputs, faultedRun));
        }
        pReports.reset();
        cleanUp();
        EXPECT_EQ(lentBefore, lent()) << "what the caller lends";
        EXPECT_EQ("", ZORLeakTable(census));
        EXPECT_TRUE(balance.IsBalanced());
      });

  const bool bSeen = iMode.Source == ZORAllocationFaultInjector::Funnel
                         ? iCase.Allocates == ZORAllocatesThroughTheFunnel
                         : iCase.Allocates != ZORAllocatesNothing;
  EXPECT_EQ(bSeen, faulted > 0) << faulted << " runs met a fault";
  return faulted;
}

#endif
