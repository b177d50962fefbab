// The scene reader's entry points (see ZORHostSceneReader.h): the start of
// the text is checked for an encoding other than UTF-8, the text is read
// value by value by the scene handler as it comes from its source, then the
// scene is checked as a whole.
#include "scene/json/ZORHostSceneReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/ZORHostInputError.h"
#include "scene/json/ZORHostSceneChecks.h"
#include "scene/json/ZORHostSceneHandler.h"
#include "scene/json/ZORHostScenePositions.h"
#include "scene/json/ZORHostSceneText.h"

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

ZORHostScene ReadScene(ZORHostSceneText& ioText) {
  // The encoding shows in the first four bytes.
  ioText.Fill(4);
  ZORHostSceneSource source(ioText.GetName(), ioText.GetText());
  if (const char* pEncoding = ForeignEncoding(ioText.GetText()))
    throw ZORHostInputError(ioText.GetName(), 1, 1,
                            std::string("the scene is ") + pEncoding + " text; scenes are read as UTF-8");
  ZORHostScene scene;
  ZORHostScenePositions positions;
  ZORReadHostSceneValues(ioText, source, scene, positions);
  ZORCheckHostScene(scene, positions, source);
  return scene;
}

// Closes a descriptor on every way out.
class ZORHostOpenFile {
 public:
  explicit ZORHostOpenFile(int iDescriptor) : _Descriptor(iDescriptor) {}
  ~ZORHostOpenFile() {
    if (_Descriptor >= 0) close(_Descriptor);
  }
  ZORHostOpenFile(const ZORHostOpenFile&) = delete;
  ZORHostOpenFile& operator=(const ZORHostOpenFile&) = delete;

 private:
  int _Descriptor;
};

}  // namespace

ZORHostScene ZORParseHostScene(const std::string& iText, const std::string& iFileName) {
  ZORHostSceneText text(iFileName, ZORHostSceneText::StringSource(iText), ZORHostSceneLimits{}, iText.size());
  return ReadScene(text);
}

ZORHostScene ZORReadHostSceneFile(const std::string& iFileName) {
  std::error_code error;
  if (std::filesystem::is_directory(iFileName, error))
    throw ZORHostInputError(iFileName, "cannot read the scene: it is a directory");
  int descriptor = open(iFileName.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) throw ZORHostInputError(iFileName, std::string("cannot open the scene: ") + std::strerror(errno));
  ZORHostOpenFile file(descriptor);
  struct stat status {};
  std::size_t size = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? std::size_t(status.st_size) : 0;
  ZORHostSceneText text(iFileName, ZORHostSceneText::DescriptorSource(descriptor), ZORHostSceneLimits{}, size);
  return ReadScene(text);
}

ZORHostScene ZORReadHostSceneDescriptor(int iDescriptor, const std::string& iDisplayName, ZORHostSceneLimits iLimits) {
  ZORHostSceneText text(iDisplayName, ZORHostSceneText::DescriptorSource(iDescriptor), iLimits);
  return ReadScene(text);
}

ZORHostScene ZORReadHostSceneStream(std::istream& iInput, const std::string& iDisplayName, ZORHostSceneLimits iLimits) {
  ZORHostSceneText text(iDisplayName, ZORHostSceneText::StreamSource(iInput), iLimits);
  return ReadScene(text);
}
