// ZORGraphicAttributeSet.h
//
// Drawing attributes of edges and lines, as two 32-bit words: the attribute
// word (line type, thickness and drawing flags) and the colour word, red in
// bits 31-24, green 23-16, blue 15-8 and alpha 7-0.
//
//   ZORGraphicAttributeSet edges(0xFF041400u, 0xFF800096u);
#ifndef ZORGraphicAttributeSet_H
#define ZORGraphicAttributeSet_H

#include "ZORCxxStandard.h"

#include <cstdint>

class ZORGraphicAttributeSet {
 public:
  constexpr ZORGraphicAttributeSet() = default;
  constexpr ZORGraphicAttributeSet(uint32_t iAttributes, uint32_t iColor) : _Attributes(iAttributes), _Color(iColor) {}

  constexpr uint32_t GetAttributes() const { return _Attributes; }
  constexpr uint32_t GetColor() const { return _Color; }
  void SetAttributes(uint32_t iAttributes) { _Attributes = iAttributes; }
  void SetColor(uint32_t iColor) { _Color = iColor; }

  constexpr bool operator==(const ZORGraphicAttributeSet& iOther) const {
    return _Attributes == iOther._Attributes && _Color == iOther._Color;
  }
  constexpr bool operator!=(const ZORGraphicAttributeSet& iOther) const { return !(*this == iOther); }

 private:
  uint32_t _Attributes = 0;
  uint32_t _Color = 0;
};

static_assert(sizeof(ZORGraphicAttributeSet) == 8, "an attribute set is two 32-bit words");

#endif
