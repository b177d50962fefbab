// ZORHostOutputFile.h
//
// Writes an output file whole or not at all: the text goes into a new file
// beside the target, which is renamed over the target once it is complete,
// so that a failure never leaves a partial file behind.
//
//   ZORHostWriteFile("out.svg", svgText);   // throws ZORHostOutputError
#ifndef ZORHostOutputFile_H
#define ZORHostOutputFile_H

#include <stdexcept>
#include <string>

class ZORHostOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ZORHostWriteFile(const std::string& iFileName, const std::string& iText);

#endif
