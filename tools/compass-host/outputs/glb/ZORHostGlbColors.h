// ZORHostGlbColors.h
//
// The colours of the glb's materials, as glTF's baseColorFactor has them:
// linear red, green and blue and an alpha, each 0 to 1.
//
//   std::array<float, 4> factor = ZORHostStyleColorFactor(row);   // a style's material colour
//   bool blend = factor[3] < 1;                                     // alphaMode BLEND
//
// A style's components are on the scale 0 to 255 and sRGB-encoded; each is
// clamped to the scale first (the library passes values outside it on), the
// red, green and blue are decoded from sRGB to linear, and the alpha is
// 1 - transparency / 255.
#ifndef ZORHostGlbColors_H
#define ZORHostGlbColors_H

#include <array>

#include "run/ZORHostResults.h"

// The linear value of an sRGB component on the scale 0 to 255 (clamped).
float ZORHostLinearFromSrgb(int iComponent);

std::array<float, 4> ZORHostColorFactor(int iRed, int iGreen, int iBlue, int iTransparency);
std::array<float, 4> ZORHostStyleColorFactor(const ZORHostStyleRow& iRow);

#endif
