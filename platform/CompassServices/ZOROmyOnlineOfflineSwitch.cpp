#include "ZOROmyOnlineOfflineSwitch.h"

#include <vector>

#include "ZORSession.h"

namespace {
// The queue is a vector read from its front position: reading and resetting
// never allocate, so that IsOnline, which has no failure to answer, cannot
// fail.
struct SwitchState {
  unsigned char Online = 1;
  std::vector<unsigned char> QueuedReadings;
  std::size_t NextReading = 0;
  long ReadingCount = 0;
};

SwitchState& State() {
  static SwitchState _State;
  return _State;
}

ZORSessionResetHook _SessionReset(&ZOROmyOnlineOfflineSwitch::Reset);
}  // namespace

unsigned char ZOROmyOnlineOfflineSwitch::IsOnline() {
  SwitchState& state = State();
  ++state.ReadingCount;
  if (state.NextReading == state.QueuedReadings.size()) return state.Online;
  unsigned char reading = state.QueuedReadings[state.NextReading++];
  if (state.NextReading == state.QueuedReadings.size()) {
    state.QueuedReadings.clear();
    state.NextReading = 0;
  }
  return reading;
}

void ZOROmyOnlineOfflineSwitch::SetOnline(unsigned char iOnline) { State().Online = iOnline; }

void ZOROmyOnlineOfflineSwitch::QueueReading(unsigned char iOnline) { State().QueuedReadings.push_back(iOnline); }

int ZOROmyOnlineOfflineSwitch::GetQueuedReadingCount() {
  return static_cast<int>(State().QueuedReadings.size() - State().NextReading);
}

long ZOROmyOnlineOfflineSwitch::GetReadingCount() { return State().ReadingCount; }

void ZOROmyOnlineOfflineSwitch::Reset() { State() = SwitchState(); }
