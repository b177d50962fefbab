// ZORPLMCompFilterUtilities: selection filtering and filtered path lists.
#include "ZORPLMCompFilterUtilities.h"
