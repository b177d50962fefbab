#include "ZOROmyOnlineOfflineSwitch.h"

#include <deque>

#include "ZORSession.h"

namespace {
struct SwitchState {
  unsigned char Online = 1;
  std::deque<unsigned char> QueuedReadings;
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
  if (state.QueuedReadings.empty()) return state.Online;
  unsigned char reading = state.QueuedReadings.front();
  state.QueuedReadings.pop_front();
  return reading;
}

void ZOROmyOnlineOfflineSwitch::SetOnline(unsigned char iOnline) { State().Online = iOnline; }

void ZOROmyOnlineOfflineSwitch::QueueReading(unsigned char iOnline) { State().QueuedReadings.push_back(iOnline); }

int ZOROmyOnlineOfflineSwitch::GetQueuedReadingCount() { return static_cast<int>(State().QueuedReadings.size()); }

long ZOROmyOnlineOfflineSwitch::GetReadingCount() { return State().ReadingCount; }

void ZOROmyOnlineOfflineSwitch::Reset() { State() = SwitchState(); }
