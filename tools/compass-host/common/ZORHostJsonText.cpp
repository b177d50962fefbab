// The shared pieces of the JSON readers (see ZORHostJsonText.h).
#include "common/ZORHostJsonText.h"

#include "common/ZORHostText.h"

namespace {

// The parser's own words, without its prefix and without the bytes it last
// read (they may span lines or hold broken UTF-8).
std::string SyntaxMessage(const std::string& iWhat) {
  std::string message = iWhat;
  std::size_t start = message.find("syntax error");
  if (start != std::string::npos) message = message.substr(start);
  std::size_t lastRead = message.find("; last read: '");
  if (lastRead != std::string::npos) {
    std::size_t expected = message.rfind("'; expected ");
    if (expected != std::string::npos && expected > lastRead)
      message = message.substr(0, lastRead) + message.substr(expected + 1);
    else
      message = message.substr(0, lastRead);
  }
  return message;
}

}  // namespace

std::string ZORHostPointerChild(const std::string& iPath, const std::string& iKey) {
  std::string path = iPath + "/";
  for (char character : iKey) {
    if (character == '~')
      path += "~0";
    else if (character == '/')
      path += "~1";
    else
      path += character;
  }
  return path;
}

std::string ZORHostPointerChild(const std::string& iPath, std::size_t iIndex) {
  return iPath + "/" + std::to_string(iIndex);
}

std::string ZORHostShownNumber(const std::string& iText) {
  const std::size_t kLongest = 40;
  return iText.size() <= kLongest ? iText : iText.substr(0, kLongest - 3) + "...";
}

std::pair<std::size_t, std::string> ZORHostJsonSyntaxFault(const std::string& iText, std::size_t iPosition,
                                                           const ZORHostJson::exception& iError) {
  const std::string& text = iText;
  std::size_t offset = iPosition > 0 ? iPosition - 1 : 0;
  std::string message = SyntaxMessage(iError.what());
  if (offset < text.size()) {
    const char byte = text[offset];
    if (byte == '\0') {
      // The parser takes a NUL byte for the end of the text.
      std::size_t end = message.find("end of input");
      if (end != std::string::npos) message.replace(end, std::string("end of input").size(), "NUL byte");
    } else if (static_cast<unsigned char>(byte) >= 0x80 && message.find("invalid literal") != std::string::npos &&
               ZORHostDecodeCharacter(text, offset).first < 0) {
      // Outside a string the parser only sees an invalid literal; a byte
      // that starts no UTF-8 character is the cause.
      message = "ill-formed UTF-8 byte " + ZORHostEscapeControls(std::string(1, byte)) + "; scenes are read as UTF-8";
    }
  }
  return {offset, message};
}
