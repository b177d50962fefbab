// Model notifications: their base class and the identifier of the interface
// that receives them.
#include "ZORModelNotification.h"

#include "ZORIModelEvents.h"

const IID IID_ZORIModelEvents = {0x5A4F5202, 0x0101, 0x4D45, {0x56, 0x45, 0x4E, 0x54, 0x53, 0x00, 0x01, 0x01}};

ZORModelNotification::ZORModelNotification() = default;
ZORModelNotification::~ZORModelNotification() = default;
