// Fuzzer of the host's scene reader. Whatever the text, the reader either
// gives a scene or throws one ZORHostInputError:
// - no other exception leaves it (nor a crash, a leak or undefined
//   behaviour: the sanitizers watch);
// - the error's text names the file, then the line and column of the place
//   at fault, then a message, all on one line with no control character,
//   so that a terminal shows it as it is;
// - a scene it accepts, written out, reads back to an equal scene and to the
//   same text.
// A broken rule prints what broke and aborts, which libFuzzer keeps as a
// finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/ZORHostInputError.h"
#include "scene/json/ZORHostSceneReader.h"
#include "scene/json/ZORHostSceneWriter.h"

namespace {
const char* const kFileName = "fuzz.json";

[[noreturn]] void Finding(const std::string& iRule, const std::string& iDetail) {
  std::fprintf(stderr, "scene reader: %s\n  %s\n", iRule.c_str(), iDetail.c_str());
  std::abort();
}

// The detail of a finding on one line, whatever the text holds.
std::string Shown(const std::string& iText) {
  std::string shown;
  for (unsigned char byte : iText) {
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    }
  }
  return shown;
}

// The position of the first control character of iText (C0, DEL, or a C1
// control written in UTF-8), or npos.
std::size_t FindControlCharacter(const std::string& iText) {
  for (std::size_t position = 0; position < iText.size(); ++position) {
    unsigned char byte = static_cast<unsigned char>(iText[position]);
    if (byte < 0x20 || byte == 0x7F) return position;
    if (byte == 0xC2 && position + 1 < iText.size()) {
      unsigned char next = static_cast<unsigned char>(iText[position + 1]);
      if (next >= 0x80 && next <= 0x9F) return position;
    }
  }
  return std::string::npos;
}

bool IsNumberBetween(const std::string& iText, std::size_t iBegin, std::size_t iEnd) {
  if (iBegin >= iEnd) return false;
  for (std::size_t position = iBegin; position < iEnd; ++position)
    if (iText[position] < '0' || iText[position] > '9') return false;
  return true;
}

// "FILE:LINE:COLUMN: MESSAGE" (a JSON pointer, where there is one, is part
// of the message).
bool NamesFileAndPlace(const std::string& iText) {
  const std::string file = kFileName;
  if (iText.compare(0, file.size() + 1, file + ":") != 0) return false;
  std::size_t rest = file.size() + 1;
  std::size_t lineEnd = iText.find(':', rest);
  if (lineEnd == std::string::npos || !IsNumberBetween(iText, rest, lineEnd)) return false;
  std::size_t columnEnd = iText.find(':', lineEnd + 1);
  if (columnEnd == std::string::npos || !IsNumberBetween(iText, lineEnd + 1, columnEnd)) return false;
  return iText.compare(columnEnd, 2, ": ") == 0 && columnEnd + 2 < iText.size();
}

void CheckError(const ZORHostInputError& iError) {
  const std::string text = iError.what();
  if (iError.GetFile() != kFileName) Finding("the error names another file", Shown(text));
  std::size_t control = FindControlCharacter(text);
  if (control != std::string::npos)
    Finding("the error text holds a control character at byte " + std::to_string(control), Shown(text));
  if (iError.GetLine() < 1 || iError.GetColumn() < 1 || !NamesFileAndPlace(text))
    Finding("the error text does not name the file and a place", Shown(text));
}

void CheckRoundTrip(const ZORHostScene& iScene) {
  const std::string written = ZORHostSceneText(iScene);
  ZORHostScene again;
  try {
    again = ZORParseHostScene(written, kFileName);
  } catch (const ZORHostInputError& iError) {
    Finding("a written scene is refused: " + Shown(iError.what()), Shown(written));
  }
  if (!(again == iScene)) Finding("a written scene reads back to another scene", Shown(written));
  const std::string rewritten = ZORHostSceneText(again);
  if (rewritten != written)
    Finding("a written scene reads back to another text", Shown(written) + "\n  " + Shown(rewritten));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ipData, std::size_t iSize) {
  const std::string text(reinterpret_cast<const char*>(ipData), iSize);
  ZORHostScene scene;
  try {
    scene = ZORParseHostScene(text, kFileName);
  } catch (const ZORHostInputError& iError) {
    CheckError(iError);
    return 0;
  } catch (const std::exception& iError) {
    Finding(std::string("an exception other than a reading error: ") + Shown(iError.what()), Shown(text));
  } catch (...) {
    Finding("an exception other than a reading error, of no standard type", Shown(text));
  }
  try {
    CheckRoundTrip(scene);
  } catch (const std::exception& iError) {
    Finding(std::string("writing an accepted scene and reading it back throws: ") + Shown(iError.what()), Shown(text));
  }
  return 0;
}
