// The cleanups that a fatal signal runs before the host ends (see
// ZORHostInterruption.h). The list of cleanups changes only while the
// signals are held, so the handler never sees it half-changed; the host
// runs on one thread.
#include "outputs/ZORHostInterruption.h"

#include <algorithm>
#include <csignal>
#include <vector>

namespace {

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::vector<ZORHostCleanup*>& Cleanups() {
  static std::vector<ZORHostCleanup*> _Cleanups;
  return _Cleanups;
}

int _HoldDepth = 0;
sigset_t _MaskBeforeHold;

sigset_t HandledSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kSignals) sigaddset(&signals, signal);
  return signals;
}

extern "C" void ZORHostOnSignal(int iSignal) {
  // The other signals are held while this runs (sa_mask): the cleanups run
  // once.
  std::vector<ZORHostCleanup*>& cleanups = Cleanups();
  for (auto pCleanup = cleanups.rbegin(); pCleanup != cleanups.rend(); ++pCleanup) (*pCleanup)->OnSignal();
  // Ends the process as the signal would have: the signal, raised again
  // with its default action, is delivered when the handler returns.
  std::signal(iSignal, SIG_DFL);
  std::raise(iSignal);
}

}  // namespace

void ZORHostInstallInterruption() {
  static bool _Installed = false;
  if (_Installed) return;
  _Installed = true;
  Cleanups();
  for (int signal : kSignals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = ZORHostOnSignal;
    action.sa_mask = HandledSignals();
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

ZORHostCleanupScope::ZORHostCleanupScope(ZORHostCleanup& iCleanup) : _Cleanup(iCleanup) {
  ZORHostSignalsHeld held;
  Cleanups().push_back(&_Cleanup);
}

ZORHostCleanupScope::~ZORHostCleanupScope() {
  ZORHostSignalsHeld held;
  std::vector<ZORHostCleanup*>& cleanups = Cleanups();
  cleanups.erase(std::remove(cleanups.begin(), cleanups.end(), &_Cleanup), cleanups.end());
}

ZORHostSignalsHeld::ZORHostSignalsHeld() {
  if (_HoldDepth++ > 0) return;
  sigset_t signals = HandledSignals();
  sigprocmask(SIG_BLOCK, &signals, &_MaskBeforeHold);
}

ZORHostSignalsHeld::~ZORHostSignalsHeld() {
  if (--_HoldDepth > 0) return;
  sigprocmask(SIG_SETMASK, &_MaskBeforeHold, nullptr);
}
