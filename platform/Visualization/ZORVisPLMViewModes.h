// ZORVisPLMViewModes.h
//
// The compass PLM view modes: 0 to ZORVISPLMMAXVIEWMODE - 1. The value -1
// stands for no PLM view mode.
#ifndef ZORVisPLMViewModes_H
#define ZORVisPLMViewModes_H

#include "ZORCxxStandard.h"

#define ZORVISPLMMAXVIEWMODE 5

#endif
