// ZORHostBase64.h
//
// A stream that writes what it is given as base64 into another stream, in
// lines of 76 characters, as it comes: a large binary (the page's glb) is
// never held whole.
//
//   ZORHostBase64Stream base64(out);
//   WriteGlb(base64);
//   base64.Finish();         // the last group and its padding
//
// The stream writes into the one it was given, which must outlive it.
// Finish is called once; without it the last one or two bytes are lost.
#ifndef ZORHostBase64_H
#define ZORHostBase64_H

#include <ostream>
#include <streambuf>

class ZORHostBase64Buffer : public std::streambuf {
 public:
  explicit ZORHostBase64Buffer(std::ostream& ioOut) : _Out(ioOut) {}
  void Finish();

 protected:
  int_type overflow(int_type iCharacter) override;
  std::streamsize xsputn(const char* iText, std::streamsize iCount) override;

 private:
  void Put(unsigned char iByte);
  void WriteGroup(int iBytes);

  std::ostream& _Out;
  unsigned char _Group[3] = {0, 0, 0};
  int _Held = 0;
  int _Column = 0;
};

class ZORHostBase64Stream : public std::ostream {
 public:
  explicit ZORHostBase64Stream(std::ostream& ioOut) : std::ostream(nullptr), _Buffer(ioOut) { rdbuf(&_Buffer); }
  void Finish() { _Buffer.Finish(); }

 private:
  ZORHostBase64Buffer _Buffer;
};

#endif
