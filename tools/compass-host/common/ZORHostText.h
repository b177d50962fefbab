// ZORHostText.h
//
// Text as the host shows it: every message and every report line stays on
// one line and sends nothing to the terminal that the terminal would act on,
// and table columns line up as a terminal draws them.
//
//   std::cerr << ZORHostEscapeControls(name);   // "Bolt\x1b[31m" shows as Bolt\x1b[31m
//   std::size_t columns = ZORHostDisplayWidth("\u87ba\u6813");   // 4: two wide characters
//   std::string cut = ZORHostFitToWidth(name, 20);     // at most 20 columns, "…" where cut
//   message += "unknown object " + ZORHostQuoted(name);  // "Bolt\x1b[31m", a long name cut
//
// Control characters (C0, DEL and the C1 range) and bytes that are not UTF-8
// are written as escapes; everything else, wide and combining characters
// included, passes through unchanged. Widths come from utf8proc's character
// widths: wide (East Asian) characters take two columns, combining and
// other zero-width characters none.
#ifndef ZORHostText_H
#define ZORHostText_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// iText with \n, \r and \t written as such, NUL and the other C0 controls
// and DEL as \xHH, C1 controls as \u00HH, and each byte that does not
// belong to a well-formed UTF-8 sequence as \xHH.
std::string ZORHostEscapeControls(std::string_view iText);

// The columns that iText takes on a terminal. Meant for escaped text: a
// byte that does not belong to a well-formed UTF-8 sequence counts one
// column, as its escape would start with one.
std::size_t ZORHostDisplayWidth(std::string_view iText);

// iText when it takes iWidth columns at most; otherwise its longest start
// that leaves one column for "…", followed by "…". Characters are never
// split, and combining characters stay with the character they follow.
std::string ZORHostFitToWidth(std::string_view iText, std::size_t iWidth);

// A message quotes at most this many characters of a text.
inline constexpr std::size_t ZORHostQuotedLength = 64;

// iText as a message quotes it: in double quotes, with a quote and a
// backslash escaped by a backslash and control characters and bytes that
// are not UTF-8 escaped as ZORHostEscapeControls escapes them, so that a
// name reads the same in an error as in the report. A text of more than
// ZORHostQuotedLength characters keeps that many, followed by "…" and the
// count of what was left out, so that a message stays readable whatever
// the size of the input:
//   "Front wheel"
//   "AAAAAAAA…AAAA…" (1048512 more characters)
std::string ZORHostQuoted(std::string_view iText);

// The start of iText of at most iCharacters characters (each byte that
// does not belong to a well-formed UTF-8 sequence counts as one), and how
// many characters follow it.
std::pair<std::string_view, std::size_t> ZORHostCutCharacters(std::string_view iText, std::size_t iCharacters);

// The code point at iText[iStart] and the length of its UTF-8 sequence; a
// byte that starts no well-formed sequence stands for itself, one byte long,
// with the code point -1.
std::pair<int, std::size_t> ZORHostDecodeCharacter(std::string_view iText, std::size_t iStart);

#endif
