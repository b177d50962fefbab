// ZORHostJsonPlainBytes.h
//
// The bytes that a JSON string holds between its quotes as they are:
// printable ASCII without the quote and the backslash. Text made only of
// them is copied, not escaped, by the host's JSON writers.
//
//   bool plain = kZORHostJsonPlainBytes.Plain[static_cast<unsigned char>(character)];
#ifndef ZORHostJsonPlainBytes_H
#define ZORHostJsonPlainBytes_H

struct ZORHostJsonPlainBytes {
  bool Plain[256] = {};
  constexpr ZORHostJsonPlainBytes() {
    for (int byte = 0x20; byte <= 0x7E; ++byte) Plain[byte] = byte != '"' && byte != '\\';
  }
};

inline constexpr ZORHostJsonPlainBytes kZORHostJsonPlainBytes;

#endif
