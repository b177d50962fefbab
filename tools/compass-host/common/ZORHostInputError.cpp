// The host's input faults (see ZORHostInputError.h).
#include "common/ZORHostInputError.h"

#include "common/ZORHostText.h"

namespace {

// Builds the exception for faulty input and finds the line and column that it reports. The
// constructors compose what() from place and message through the escaping, while the fields keep
// the raw parts for the getters.
std::string PlaceText(const std::string& iFile, int iLine, int iColumn, const std::string& iPath,
                      const std::string& iMessage) {
  std::string text = iFile + ":" + std::to_string(iLine) + ":" + std::to_string(iColumn) + ": ";
  if (!iPath.empty()) text += "at " + iPath + ": ";
  return ZORHostEscapeControls(text + iMessage);
}

}  // namespace

ZORHostInputError::ZORHostInputError(const std::string& iFile, int iLine, int iColumn, const std::string& iPath,
                                     const std::string& iMessage)
    : std::runtime_error(PlaceText(iFile, iLine, iColumn, iPath, iMessage)),
      _File(iFile),
      _Line(iLine),
      _Column(iColumn),
      _Path(iPath),
      _Message(iMessage) {}

ZORHostInputError::ZORHostInputError(const std::string& iFile, int iLine, int iColumn, const std::string& iMessage)
    : ZORHostInputError(iFile, iLine, iColumn, "", iMessage) {}

// Line and column stay 0 and the path empty, so a fault without a place cannot be taken for one at
// 1:1.
ZORHostInputError::ZORHostInputError(const std::string& iFile, const std::string& iMessage)
    : std::runtime_error(ZORHostEscapeControls(iFile.empty() ? iMessage : iFile + ": " + iMessage)),
      _File(iFile),
      _Message(iMessage) {}

void ZORHostCommandLineFault(const std::string& iMessage) {
  throw ZORHostInputError("", iMessage + " (see compass-host --help)");
}

std::pair<int, int> ZORHostLineAndColumn(const std::string& iText, std::size_t iOffset) {
  if (iOffset > iText.size()) iOffset = iText.size();
  int line = 1;
  std::size_t lineStart = 0;
  // A newline at iOffset itself is not counted: it belongs to the line it ends.
  for (std::size_t position = 0; position < iOffset; ++position)
    if (iText[position] == '\n') {
      ++line;
      lineStart = position + 1;
    }
  int column = 1;
  for (std::size_t position = lineStart; position < iOffset; ++position)
    if ((static_cast<unsigned char>(iText[position]) & 0xC0) != 0x80) ++column;
  return {line, column};
}
