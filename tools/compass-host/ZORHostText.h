// ZORHostText.h
//
// Text as the host shows it: every message and every report line stays on
// one line and sends nothing to the terminal that the terminal would act on.
//
//   std::cerr << ZORHostEscapeControls(name);   // "Bolt\x1b[31m" shows as Bolt\x1b[31m
//
// Control characters (C0, DEL and the C1 range) and bytes that are not UTF-8
// are written as escapes; everything else, wide and combining characters
// included, passes through unchanged.
#ifndef ZORHostText_H
#define ZORHostText_H

#include <string>
#include <string_view>

// iText with \n, \r and \t written as such, NUL and the other C0 controls
// and DEL as \xHH, C1 controls as \u00HH, and each byte that does not
// belong to a well-formed UTF-8 sequence as \xHH.
std::string ZORHostEscapeControls(std::string_view iText);

#endif
