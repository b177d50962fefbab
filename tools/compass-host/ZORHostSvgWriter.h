// ZORHostSvgWriter.h
//
// The picture of a run: one panel per shaded view mode, in which every
// displayed object is a box filled with the colour of the style it shows,
// grouped by sub-assembly under its product, with a legend of the style
// indexes that the panel uses.
//
//   std::string svg = ZORHostSvgText(results);   // a standalone SVG document
//
// Fill colours come from the view mode's style table (the material's colour,
// with its transparency as opacity); an object whose 3D representation shows
// no style but whose compass 2D representation does takes the 2D colour
// word; an object with neither, or with the default style 0, is drawn light
// grey with a dashed outline. Each displayed object's box carries
// data-object, data-view-mode and data-style-index attributes (the index
// that decided the fill, or -1), so that scripts can read the picture too.
#ifndef ZORHostSvgWriter_H
#define ZORHostSvgWriter_H

#include <string>

#include "ZORHostResults.h"

std::string ZORHostSvgText(const ZORHostResults& iResults);

#endif
