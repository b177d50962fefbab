/*
 * Puts the place of an input error in front of its message, as the text that what() gives, and
 * keeps the parts separately as well.
 */
#include "ZORHostInputError.h"

ZORHostInputError::ZORHostInputError(const std::string& iFile, int iLine, int iColumn, const std::string& iMessage)
    : std::runtime_error(iFile + ":" + std::to_string(iLine) + ":" + std::to_string(iColumn) + ": " + iMessage),
      _File(iFile),
      _Line(iLine),
      _Column(iColumn),
      _Message(iMessage) {}

// An empty path becomes "/" in both the text and _Path, so the two agree.
ZORHostInputError::ZORHostInputError(const std::string& iFile, const std::string& iPath, const std::string& iMessage)
    : std::runtime_error(iFile + ": at " + (iPath.empty() ? std::string("/") : iPath) + ": " + iMessage),
      _File(iFile),
      _Path(iPath.empty() ? std::string("/") : iPath),
      _Message(iMessage) {}

// Without a file name the message stands alone, with no leading ": ".
ZORHostInputError::ZORHostInputError(const std::string& iFile, const std::string& iMessage)
    : std::runtime_error(iFile.empty() ? iMessage : iFile + ": " + iMessage), _File(iFile), _Message(iMessage) {}
