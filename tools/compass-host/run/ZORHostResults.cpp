#include "run/ZORHostResults.h"

#include <algorithm>
#include <cstdio>

#include "ZORTypes.h"

bool ZORHostStepRan(const ZORHostResults& iResults, const std::string& iStep) {
  return std::find(iResults.Steps.begin(), iResults.Steps.end(), iStep) != iResults.Steps.end();
}

std::string ZORHostResultName(int32_t iResult) { return ZORResultName(static_cast<HRESULT>(iResult)); }

std::string ZORHostHex(uint32_t iValue) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned int>(iValue));
  return text;
}
