// The colours of the glb's materials (see ZORHostGlbColors.h).
#include "outputs/glb/ZORHostGlbColors.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping before the division keeps the result within 0 to 1: 300 gives 1.0, -5 gives 0.0.
double Clamped(int iComponent) { return std::clamp(iComponent, 0, 255) / 255.0; }

}  // namespace

float ZORHostLinearFromSrgb(int iComponent) {
  double value = Clamped(iComponent);
  // Dark values take the linear segment: 10 / 255 = 0.0392 gives 0.0030, while 11 / 255 = 0.0431
  // already takes the power curve.
  return static_cast<float>(value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4));
}

std::array<float, 4> ZORHostColorFactor(int iRed, int iGreen, int iBlue, int iTransparency) {
  return {ZORHostLinearFromSrgb(iRed), ZORHostLinearFromSrgb(iGreen), ZORHostLinearFromSrgb(iBlue),
          static_cast<float>(1.0 - Clamped(iTransparency))};
}

std::array<float, 4> ZORHostStyleColorFactor(const ZORHostStyleRow& iRow) {
  return ZORHostColorFactor(iRow.Red, iRow.Green, iRow.Blue, iRow.Transparency);
}
