// ZORPLMCompassBaseLight.h
//
// The ZORPLMCompassBaseLight library: service operations behind the PLM
// compass. It exports four classes of static operations:
//
//   ZORPLMCompFilterUtilities      selection filtering and filtered path lists
//   ZORPLMCompShadingUtilities     graphic materials, rendering styles,
//                                  openness, shading of displayed objects
//   ZORPLMCompSimulationUtilities  highlighted set around a simulation,
//                                  representation paths of a selection
//   ZORPLMCompDumpUtilities        debug flag and path dump
//
// and the marker function below. Every operation runs on the caller's thread,
// checks its arguments in a fixed order, reports a failed check once through
// the framework's assertion reporters and answers an HRESULT. Outputs that
// the library creates belong to the caller, also after a failure part-way;
// inputs are borrowed.
#ifndef ZORPLMCompassBaseLight_H
#define ZORPLMCompassBaseLight_H

#include "ZORCxxStandard.h"

#define ExportedByZORPLMCompassBaseLight __attribute__((visibility("default")))

// Marks the library for the loader's and the host's checks; answers 1.
extern "C" ExportedByZORPLMCompassBaseLight int VELMORAN_QUIL2_INTERNAL_ZORPLMCompassBaseLight(void);

#endif
