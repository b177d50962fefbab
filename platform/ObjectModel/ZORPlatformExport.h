// ZORPlatformExport.h
//
// The framework layer is built with hidden visibility by default; every class
// and function that callers may use is marked ExportedByZORPlatform.
#ifndef ZORPlatformExport_H
#define ZORPlatformExport_H

#include "ZORCxxStandard.h"

#define ExportedByZORPlatform __attribute__((visibility("default")))

#endif
