// ZORPLMCompShadingUtilities: graphic materials, rendering styles of the view
// modes, workshop openness, shading of displayed objects, shading input
// filters.
#include "ZORPLMCompShadingUtilities.h"

#include "ZORPLMCompChecks.h"

// Online/offline flags of the openness loading (initialised data).
unsigned char ZORPLMCompShadingUtilities::_IsModeOnlinePrevious = 1;
unsigned char ZORPLMCompShadingUtilities::_IsModeOnline = 1;
unsigned char ZORPLMCompShadingUtilities::_bOpennessOfflineOnlineReplaceTodoStatus = 0;

//------------------------------------------------------------------------------
// Graphic materials, rendering styles, openness
//------------------------------------------------------------------------------

//------------------------------------------------------------------------------
// View modes, shading representation, shading input filters
//------------------------------------------------------------------------------
