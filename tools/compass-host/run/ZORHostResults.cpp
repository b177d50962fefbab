/*
 * Tells whether a run took a given step, and turns 32-bit result codes into text, as a name or as
 * eight hexadecimal digits.
 */
#include "run/ZORHostResults.h"

#include <algorithm>

#include "ZORTypes.h"

bool ZORHostStepRan(const ZORHostRunHeader& iHeader, const std::string& iStep) {
  return std::find(iHeader.Steps.begin(), iHeader.Steps.end(), iStep) != iHeader.Steps.end();
}

std::string ZORHostResultName(int32_t iResult) { return ZORResultName(static_cast<HRESULT>(iResult)); }

std::string ZORHostHex(uint32_t iValue) {
  static const char _Digits[] = "0123456789ABCDEF";
  std::string text = "0x00000000";
  // Fills the eight digits from the right, four bits at a time: 0x80004005 puts 5 at position 9
  // first and 8 at position 2 last.
  for (int digit = 9; digit >= 2; --digit, iValue >>= 4) text[static_cast<std::size_t>(digit)] = _Digits[iValue & 0xF];
  return text;
}
