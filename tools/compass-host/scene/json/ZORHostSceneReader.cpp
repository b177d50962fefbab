// The scene reader's entry points (see ZORHostSceneReader.h): the text is
// read whole, checked for an encoding other than UTF-8, read value by value
// by the scene handler, then checked as a whole.
#include "scene/json/ZORHostSceneReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/ZORHostInputError.h"
#include "scene/json/ZORHostSceneChecks.h"
#include "scene/json/ZORHostSceneHandler.h"
#include "scene/json/ZORHostScenePositions.h"

namespace {

// The encoding of a text that is plainly UTF-16 or UTF-32, or null: by its
// byte-order mark, or else by the NUL bytes that these encodings give the
// ASCII character that every JSON text starts with.
const char* ForeignEncoding(const std::string& iText) {
  auto startsWith = [&](const char* iBytes, std::size_t iCount) {
    return iText.size() >= iCount && iText.compare(0, iCount, iBytes, iCount) == 0;
  };
  if (startsWith("\x00\x00\xFE\xFF", 4) || startsWith("\xFF\xFE\x00\x00", 4)) return "UTF-32";
  if (startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2)) return "UTF-16";
  if (iText.size() >= 4) {
    if (iText[0] == '\0' && iText[1] == '\0' && iText[2] == '\0' && iText[3] != '\0') return "UTF-32";
    if (iText[0] != '\0' && iText[1] == '\0' && iText[2] == '\0' && iText[3] == '\0') return "UTF-32";
  }
  if (iText.size() >= 2) {
    if (iText[0] == '\0' && iText[1] != '\0') return "UTF-16";
    if (iText[0] != '\0' && iText[1] == '\0') return "UTF-16";
  }
  return nullptr;
}

}  // namespace

ZORHostScene ZORParseHostScene(const std::string& iText, const std::string& iFileName) {
  ZORHostSceneSource source(iFileName, iText);
  if (const char* pEncoding = ForeignEncoding(iText))
    throw ZORHostInputError(iFileName, 1, 1,
                            std::string("the scene is ") + pEncoding + " text; scenes are read as UTF-8");
  ZORHostScene scene;
  ZORHostScenePositions positions;
  ZORReadHostSceneValues(source, scene, positions);
  ZORCheckHostScene(scene, positions, source);
  return scene;
}

ZORHostScene ZORReadHostSceneFile(const std::string& iFileName) {
  std::error_code error;
  if (std::filesystem::is_directory(iFileName, error))
    throw ZORHostInputError(iFileName, "cannot read the scene: it is a directory");
  std::ifstream input(iFileName, std::ios::binary);
  if (!input) throw ZORHostInputError(iFileName, std::string("cannot open the scene: ") + std::strerror(errno));
  return ZORReadHostSceneStream(input, iFileName);
}

ZORHostScene ZORReadHostSceneStream(std::istream& iInput, const std::string& iDisplayName) {
  // Read in blocks straight into the text: a pipe or a terminal tells no
  // size in advance.
  const std::size_t kBlock = 1 << 16;
  std::string text;
  std::size_t size = 0;
  do {
    text.resize(size + kBlock);
    iInput.read(text.data() + size, static_cast<std::streamsize>(kBlock));
    size += static_cast<std::size_t>(iInput.gcount());
  } while (iInput);
  text.resize(size);
  if (iInput.bad())
    throw ZORHostInputError(iDisplayName, std::string("cannot read the scene: ") + std::strerror(errno));
  return ZORParseHostScene(text, iDisplayName);
}
