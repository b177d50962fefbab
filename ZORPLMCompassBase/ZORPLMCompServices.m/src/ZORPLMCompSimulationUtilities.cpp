// ZORPLMCompSimulationUtilities: highlighted set around a simulation,
// representation paths of a selection.
#include "ZORPLMCompSimulationUtilities.h"
