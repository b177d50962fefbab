// ZOROmyOnlineOfflineSwitch.h
//
// Whether the application works online (connected to its PLM server) or
// offline.
//
//   if (ZOROmyOnlineOfflineSwitch::IsOnline()) ...
//
// A new session is online (1). The host sets the state with SetOnline. A
// host or a test can also queue readings: each IsOnline call first takes
// the oldest queued reading, and answers the state set with SetOnline only
// when the queue is empty, so that two readings within one operation can
// differ. The session reset makes the state online again, empties the queue
// and sets the reading count back to 0.
//
// Only QueueReading allocates: when memory runs out it throws
// std::bad_alloc and queues nothing.
#ifndef ZOROmyOnlineOfflineSwitch_H
#define ZOROmyOnlineOfflineSwitch_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

class ExportedByZORPlatform ZOROmyOnlineOfflineSwitch {
 public:
  // The online state, as a byte: 1 online, 0 offline (other values are kept
  // as they were set).
  static unsigned char IsOnline();

  static void SetOnline(unsigned char iOnline);
  // Queues one reading for a later IsOnline call.
  static void QueueReading(unsigned char iOnline);
  static int GetQueuedReadingCount();
  // Number of IsOnline calls since the session began.
  static long GetReadingCount();

  // The state of a new session.
  static void Reset();
};

#endif
