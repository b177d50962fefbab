// Module frame of the library.
//
// Loading runs one static initializer, below: the debug flag is read from the
// environment. The online/offline flags of the shading class are initialised
// data (no code runs for them), and the workshop-name constant of the
// selection filter is built on its first use; its destructor, registered when
// it is built, runs once when the library is unloaded. The loader of this
// platform sends no thread notifications, so there is nothing to switch off.
// The count of the operations running is constant-initialised to 0.
#include "ZORPLMCompDumpUtilities.h"
#include "ZORPLMCompOperationScope.h"
#include "ZORPLMCompassBaseLight.h"

int ZORPLMCompDumpUtilities::_Debug1 = ZORPLMCompDumpUtilities::GetDebug1();

int ZORPLMCompOperationScope::_Depth = 0;

int VELMORAN_QUIL2_INTERNAL_ZORPLMCompassBaseLight(void) { return 1; }
