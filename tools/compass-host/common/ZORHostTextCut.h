// ZORHostTextCut.h
//
// Text from the scene or the library cut to a readable length, with the
// count of what was left out, so that what the host writes stays a small
// multiple of what it reads: a name of a megabyte is shown by its start
// wherever it is quoted, not copied whole each time.
//
//   std::string shown = ZORHostCutText(name);   // "Bolt" stays "Bolt"
//   // a name of 300 "A": 256 of them, then "… (44 more characters)"
//
// Characters are never split: each UTF-8 character counts one, and so does
// each byte that belongs to no well-formed character.
#ifndef ZORHostTextCut_H
#define ZORHostTextCut_H

#include <cstddef>
#include <string>
#include <string_view>

// The characters of a text that the picture and a trace line keep.
inline constexpr std::size_t ZORHostKeptCharacters = 256;

// iText when it has at most iCharacters characters; otherwise its first
// iCharacters characters followed by "… (N more characters)".
std::string ZORHostCutText(std::string_view iText, std::size_t iCharacters = ZORHostKeptCharacters);

#endif
