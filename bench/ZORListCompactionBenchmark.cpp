// RemovePositions, the one-pass removal of the framework lists, on lists of
// handles and of ints with every other position removed, against a loop
// that moves each kept entry once through the list's positions.
#include "ZORBenchSupport.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORRawCollint.h"

namespace {
void RunRemovePositions(benchmark::State& ioState, bool iFloor) {
  ZORBenchProduct product(static_cast<int>(ioState.range(0)));
  ZORBenchReportBytes(ioState, product.GetBytes(), ioState.range(0));
  ZORRemovedPositions removed(product.GetPartCount());
  for (int position = 2; position <= product.GetPartCount(); position += 2) removed.Mark(position);
  const int nbRemoved = product.GetPartCount() / 2;
  const int nbKept = product.GetPartCount() - nbRemoved;
  for (auto _ : ioState) {
    ioState.PauseTiming();
    ZORListValZORBaseUnknown_var* pHandles = new ZORListValZORBaseUnknown_var();
    ZORRawCollint* pInts = new ZORRawCollint(0);
    for (int index = 0; index < product.GetPartCount(); ++index) {
      pHandles->Append(product.GetPart(index)->AsUnknown());
      pInts->Append(index);
    }
    ioState.ResumeTiming();
    bool countsRight = true;
    if (iFloor) {
      // The removed handles give up their holds, from the last one.
      for (int mark = removed.Count() - 1; mark >= 0; --mark)
        (*pHandles)[removed.Ascending(mark)] = static_cast<ZORBaseUnknown*>(nullptr);
      ZORBenchCloseUp(*pHandles, removed);
      ZORBenchCloseUp(*pInts, removed);
    } else {
      const int nbHandlesRemoved = pHandles->RemovePositions(removed);
      const int nbIntsRemoved = pInts->RemovePositions(removed);
      countsRight = nbHandlesRemoved == nbRemoved && nbIntsRemoved == nbRemoved;
    }
    ioState.PauseTiming();
    const bool wrong = !countsRight || pHandles->Size() != nbKept || pInts->Size() != nbKept;
    delete pHandles;
    delete pInts;
    if (wrong) {
      ioState.SkipWithError("unexpected lists");
      break;
    }
    ioState.ResumeTiming();
  }
}

[[maybe_unused]] const bool kRegistered[] = {
    ZORRegisterBenchmark("RemovePositions (handles and ints)", RunRemovePositions),
};
}  // namespace
