/*
 * Looks up process environment variables through std::getenv, answering null for a null name.
 */
#include "ZOREnvironment.h"

#include <cstdlib>

const char* ZORGetEnv(const char* iName) { return iName ? std::getenv(iName) : nullptr; }
