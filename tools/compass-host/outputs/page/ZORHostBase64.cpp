// Base64 as it is written (see ZORHostBase64.h).
#include "outputs/page/ZORHostBase64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const int kLineLength = 76;

}  // namespace

void ZORHostBase64Buffer::Put(unsigned char iByte) {
  _Group[_Held++] = iByte;
  // A group goes out as soon as it is full, so between calls at most two bytes are held.
  if (_Held == 3) WriteGroup(3);
}

void ZORHostBase64Buffer::WriteGroup(int iBytes) {
  unsigned int bits = (static_cast<unsigned int>(_Group[0]) << 16) | (static_cast<unsigned int>(_Group[1]) << 8) |
                      static_cast<unsigned int>(_Group[2]);
  char text[4];
  // iBytes bytes fill iBytes + 1 characters and the rest is padding: the single byte 77 gives
  // TQ==.
  for (int k = 0; k < 4; ++k) text[k] = k <= iBytes ? kAlphabet[(bits >> (18 - 6 * k)) & 63] : '=';
  // The break comes before the next group, not after a full line, so the text never ends in one.
  if (_Column == kLineLength) {
    _Out.put('\n');
    _Column = 0;
  }
  _Out.write(text, 4);
  _Column += 4;
  // Cleared because a short last group reads the unused bytes as zero bits.
  _Group[0] = _Group[1] = _Group[2] = 0;
  _Held = 0;
}

ZORHostBase64Buffer::int_type ZORHostBase64Buffer::overflow(int_type iCharacter) {
  // An end-of-file argument carries no character; success is reported and nothing written.
  if (traits_type::eq_int_type(iCharacter, traits_type::eof())) return traits_type::not_eof(iCharacter);
  Put(static_cast<unsigned char>(traits_type::to_char_type(iCharacter)));
  return _Out ? iCharacter : traits_type::eof();
}

std::streamsize ZORHostBase64Buffer::xsputn(const char* iText, std::streamsize iCount) {
  for (std::streamsize k = 0; k < iCount; ++k) Put(static_cast<unsigned char>(iText[k]));
  return _Out ? iCount : 0;
}

void ZORHostBase64Buffer::Finish() {
  if (_Held > 0) WriteGroup(_Held);
}
