// ZORHostSvgDocument.h
//
// The host's picture for a test: the SVG read back with a real XML parser
// (expat), and its rendering by a real renderer (librsvg's rsvg-convert)
// read back as pixels (libpng).
//
//   std::string error;
//   std::vector<ZORSvgElement> elements = ZORReadSvg(directory.Read("picture.svg"), error);
//   ZORPicture picture = ZORRenderSvg(directory.PathOf("picture.svg"));   // empty on failure, see Error
//   ZORRgb deck = picture.At(120, 80);
#ifndef ZORHostSvgDocument_H
#define ZORHostSvgDocument_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ZORSvgElement {
  std::string Name;
  std::map<std::string, std::string> Attributes;
  // The text directly inside the element.
  std::string Text;
  int Depth = 0;
  // The data-view-mode of the panel the element stands in, or -1.
  int Panel = -1;

  bool Is(const char* iName, const char* iClass) const;
  std::string Attribute(const std::string& iName) const;
  int Number(const std::string& iName) const;
};

// The elements of iText in document order; the parser's error, if any, in
// oError.
std::vector<ZORSvgElement> ZORReadSvg(const std::string& iText, std::string& oError);

struct ZORRgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
};

// Colour iColor ("#rrggbb") at iOpacity over iBackground, as a renderer
// blends it.
ZORRgb ZORBlend(const std::string& iColor, double iOpacity, ZORRgb iBackground);
// The largest difference between two colours' components.
int ZORColorDistance(ZORRgb iFirst, ZORRgb iSecond);

struct ZORPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;
  std::string Error;

  ZORRgb At(int iX, int iY) const;
};

// The SVG file rendered at its own size.
ZORPicture ZORRenderSvg(const std::string& iSvgPath);

#endif
