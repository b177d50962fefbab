// ZORPLMCompDumpUtilities: debug flag and path dump.
#include "ZORPLMCompDumpUtilities.h"

#include "ZOREnvironment.h"
#include "ZORUnicodeString.h"

int ZORPLMCompDumpUtilities::GetDebug1() {
  int value = 0;
  ZORUnicodeString text(ZORGetEnv("PLMCOMPASS_DEBUG"));
  text.ConvertToNum(&value, "%d");
  return (value & 1) ? 1 : 0;
}
