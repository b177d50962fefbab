// The text of a scene, read as the reader comes to it (see
// ZORHostSceneText.h).
#include "scene/json/ZORHostSceneText.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/ZORHostInputError.h"

namespace {

const std::size_t kBlock = 1 << 16;

// "1 GiB", "64 KiB", "1000 bytes": a limit as a person reads it.
std::string SizeText(std::size_t iBytes) {
  const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  std::string text = std::to_string(iBytes) + " bytes";
  std::size_t size = iBytes;
  for (const char* pUnit : kUnits) {
    if (size < 1024 || size % 1024 != 0) break;
    size /= 1024;
    text = std::to_string(size) + " " + pUnit;
  }
  return text;
}

// The resident size of this process in bytes (from /proc/self/statm); 0
// when it cannot be read.
std::size_t ResidentBytes() {
  int descriptor = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return 0;
  char text[128];
  ssize_t got = read(descriptor, text, sizeof text - 1);
  close(descriptor);
  if (got <= 0) return 0;
  text[got] = '\0';
  // "size resident shared ...", in pages.
  const char* pResident = std::strchr(text, ' ');
  if (!pResident) return 0;
  unsigned long long pages = std::strtoull(pResident + 1, nullptr, 10);
  long pageSize = sysconf(_SC_PAGESIZE);
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize > 0 ? pageSize : 4096);
}

}  // namespace

ZORHostSceneText::Source ZORHostSceneText::DescriptorSource(int iDescriptor) {
  return [iDescriptor](char* oBuffer, std::size_t iSize) -> long {
    for (;;) {
      ssize_t got = read(iDescriptor, oBuffer, iSize);
      if (got >= 0) return static_cast<long>(got);
      if (errno == EINTR) continue;
      // A standard input that the shell closed holds nothing.
      if (errno == EBADF) return 0;
      return -errno;
    }
  };
}

ZORHostSceneText::Source ZORHostSceneText::StreamSource(std::istream& ioStream) {
  return [&ioStream](char* oBuffer, std::size_t iSize) -> long {
    if (!ioStream) return ioStream.bad() ? -EIO : 0;
    ioStream.read(oBuffer, static_cast<std::streamsize>(iSize));
    if (ioStream.bad()) return -EIO;
    return static_cast<long>(ioStream.gcount());
  };
}

ZORHostSceneText::Source ZORHostSceneText::StringSource(const std::string& iText) {
  std::size_t position = 0;
  return [&iText, position](char* oBuffer, std::size_t iSize) mutable -> long {
    std::size_t count = std::min(iSize, iText.size() - position);
    std::memcpy(oBuffer, iText.data() + position, count);
    position += count;
    return static_cast<long>(count);
  };
}

ZORHostSceneText::ZORHostSceneText(std::string iName, Source iSource, ZORHostSceneLimits iLimits, std::size_t iSizeHint)
    : _Name(std::move(iName)), _Source(std::move(iSource)), _Limits(iLimits), _ResidentAtStart(ResidentBytes()) {
  // A block more than the file, so that the read that finds its end has
  // its room too.
  if (iSizeHint > 0 && iSizeHint < _Limits.Bytes) _Text.reserve(iSizeHint + kBlock);
}

void ZORHostSceneText::Fill(std::size_t iSize) {
  while (_Text.size() < iSize && ReadMore()) {
  }
}

bool ZORHostSceneText::ReadMore() {
  if (_Ended) return false;
  std::size_t size = _Text.size();
  // Up to one byte past the limit, to tell a text at the limit from one
  // beyond it.
  std::size_t room = std::min(kBlock, _Limits.Bytes + 1 - size);
  _Text.resize(size + room);
  long got = _Source(_Text.data() + size, room);
  _Text.resize(size + static_cast<std::size_t>(got > 0 ? got : 0));
  if (got < 0)
    throw ZORHostInputError(_Name, std::string("cannot read the scene: ") + std::strerror(static_cast<int>(-got)));
  if (got == 0) {
    _Ended = true;
    return false;
  }
  if (_Text.size() > _Limits.Bytes)
    throw ZORHostInputError(_Name, "the scene is larger than " + SizeText(_Limits.Bytes) +
                                       ", the most that compass-host reads");
  // The reader's own memory, which small values make far larger than the
  // text.
  if (_ResidentAtStart > 0) {
    std::size_t resident = ResidentBytes();
    if (resident > _ResidentAtStart && resident - _ResidentAtStart > _Limits.Memory)
      throw ZORHostInputError(_Name, "reading the scene takes more than " + SizeText(_Limits.Memory) +
                                         " of memory, the most that compass-host gives it");
  }
  return true;
}


