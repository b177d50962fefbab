// ZORHostInputError.h
//
// A fault of the host's input: a scene that cannot be read, is not UTF-8 or
// valid JSON, or does not describe a consistent scene, or a bad command
// line. It names the file and the place, so that the user can go straight
// to it:
//
//   scene.json:12:5: syntax error while parsing object - unexpected '}'
//   scene.json:7:31: at /objects/3/children/1: unknown object "Pistn"
//
// what() is one line that a terminal shows as it stands: control
// characters, NUL and bytes that are not UTF-8, in the file name as in the
// message, are written as escapes (ZORHostEscapeControls). The getters give
// the parts as they were given.
//
// The host reports it on stderr and exits with status 2, before it writes
// any output file.
#ifndef ZORHostInputError_H
#define ZORHostInputError_H

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

class ZORHostInputError : public std::runtime_error {
 public:
  // A fault at a line and column (both 1-based; the column counts
  // characters) of the file, and at a JSON path there (a JSON pointer such
  // as "/objects/3/name", "/" for the document as a whole; empty when the
  // fault is not one of a value, as a syntax error).
  ZORHostInputError(const std::string& iFile, int iLine, int iColumn, const std::string& iPath,
                    const std::string& iMessage);
  ZORHostInputError(const std::string& iFile, int iLine, int iColumn, const std::string& iMessage);
  // A fault of the file as a whole (cannot be opened) or of the command line
  // (empty file).
  ZORHostInputError(const std::string& iFile, const std::string& iMessage);

  const std::string& GetFile() const { return _File; }
  int GetLine() const { return _Line; }
  int GetColumn() const { return _Column; }
  const std::string& GetPath() const { return _Path; }
  const std::string& GetMessage() const { return _Message; }

 private:
  std::string _File;
  int _Line = 0;
  int _Column = 0;
  std::string _Path;
  std::string _Message;
};

// The line and column (both 1-based; the column counts UTF-8 characters) of
// the byte at iOffset (0-based) of iText. An offset past the end stands
// for the end of the text.
std::pair<int, int> ZORHostLineAndColumn(const std::string& iText, std::size_t iOffset);

// Throws the fault of a bad command line, with the pointer to the help
// that every such message ends with.
[[noreturn]] void ZORHostCommandLineFault(const std::string& iMessage);

#endif
