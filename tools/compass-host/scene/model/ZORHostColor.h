// ZORHostColor.h
//
// A colour of a scene, as the compass's colours have it:
//
//   ZORHostColor grey{150, 150, 150, 0};   // red, green, blue, transparency
//
// Plain data, owned by value.
#ifndef ZORHostColor_H
#define ZORHostColor_H

// A colour on the scale 0 to 255; values outside the scale are kept as they
// are (the library passes them on).
struct ZORHostColor {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  int Transparency = 0;

  bool operator==(const ZORHostColor&) const = default;
};

#endif
