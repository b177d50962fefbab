// ZOREnvironment.h
//
// Access to the process environment.
#ifndef ZOREnvironment_H
#define ZOREnvironment_H

#include "ZORCxxStandard.h"

#include "ZORPlatformExport.h"

// The value of the environment variable iName, or null when it is not set.
// The text belongs to the environment: it stays valid until the variable is
// changed.
ExportedByZORPlatform const char* ZORGetEnv(const char* iName);

#endif
