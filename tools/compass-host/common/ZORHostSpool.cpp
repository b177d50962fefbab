// Texts kept for later, in memory and then in a file without a name (see
// ZORHostSpool.h).
#include "common/ZORHostSpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Each text is kept behind its length, in this many bytes.
const std::size_t kLengthBytes = sizeof(std::uint64_t);
// The texts bound for the file are written in pieces of about this size,
// and read back in pieces of it.
const std::size_t kFilePiece = 1 << 18;

void AppendLength(std::string& ioBuffer, std::uint64_t iLength) {
  char bytes[kLengthBytes];
  std::memcpy(bytes, &iLength, kLengthBytes);
  ioBuffer.append(bytes, kLengthBytes);
}

std::uint64_t LengthAt(const char* ipBytes) {
  std::uint64_t length = 0;
  std::memcpy(&length, ipBytes, kLengthBytes);
  return length;
}

}  // namespace

ZORHostSpool::ZORHostSpool(std::size_t iMemoryLimit) : _MemoryLimit(iMemoryLimit) {}

ZORHostSpool::~ZORHostSpool() {
  if (_Descriptor >= 0) close(_Descriptor);
}

void ZORHostSpool::Append(std::string_view iText) {
  AppendLength(_Buffer, iText.size());
  _Buffer += iText;
  ++_Count;
  _Bytes += iText.size();
  if (_Descriptor < 0 && _Buffer.size() > _MemoryLimit) OpenFile();
  if (_Descriptor >= 0 && _Buffer.size() >= kFilePiece) WriteBuffer();
}

void ZORHostSpool::OpenFile() {
  const char* pDirectory = std::getenv("TMPDIR");
  _Directory = pDirectory && *pDirectory ? pDirectory : "/tmp";
  std::string pattern = _Directory + "/compass-host-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0)
    throw ZORHostSpoolError("cannot make a temporary file in " + _Directory + ": " + std::strerror(errno));
  // The file has no name from here on: it goes when the program does.
  unlink(name.data());
  _Descriptor = descriptor;
  _FileSize = 0;
}

void ZORHostSpool::WriteBuffer() {
  const char* pData = _Buffer.data();
  std::size_t left = _Buffer.size();
  while (left > 0) {
    ssize_t written = pwrite(_Descriptor, pData, left, static_cast<off_t>(_FileSize));
    if (written < 0) {
      if (errno == EINTR) continue;
      throw ZORHostSpoolError("cannot write a temporary file in " + _Directory + ": " + std::strerror(errno));
    }
    pData += written;
    left -= static_cast<std::size_t>(written);
    _FileSize += static_cast<std::uint64_t>(written);
  }
  _Buffer.clear();
}

void ZORHostSpool::ForEach(const std::function<void(std::string_view iText)>& iVisit) {
  if (_Descriptor < 0) {
    for (std::size_t position = 0; position < _Buffer.size();) {
      std::uint64_t length = LengthAt(_Buffer.data() + position);
      position += kLengthBytes;
      iVisit(std::string_view(_Buffer).substr(position, static_cast<std::size_t>(length)));
      position += static_cast<std::size_t>(length);
    }
    return;
  }
  WriteBuffer();
  // The file is read in pieces; a text that runs past a piece is gathered
  // whole before it is handed on.
  std::string piece;
  std::string text;
  std::size_t position = 0;
  std::uint64_t offset = 0;
  auto fill = [&](std::size_t iNeeded) {
    piece.erase(0, position);
    position = 0;
    while (piece.size() < iNeeded) {
      std::size_t start = piece.size();
      std::size_t want = std::max(kFilePiece, iNeeded - start);
      piece.resize(start + want);
      ssize_t got = pread(_Descriptor, piece.data() + start, want, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) {
        piece.resize(start);
        continue;
      }
      if (got <= 0)
        throw ZORHostSpoolError("cannot read a temporary file in " + _Directory + ": " +
                                (got < 0 ? std::strerror(errno) : "it is shorter than written"));
      piece.resize(start + static_cast<std::size_t>(got));
      offset += static_cast<std::uint64_t>(got);
    }
  };
  for (std::size_t count = 0; count < _Count; ++count) {
    if (piece.size() - position < kLengthBytes) fill(kLengthBytes);
    std::size_t length = static_cast<std::size_t>(LengthAt(piece.data() + position));
    position += kLengthBytes;
    if (piece.size() - position < length) fill(length);
    iVisit(std::string_view(piece).substr(position, length));
    position += length;
  }
}

void ZORHostSpool::Clear() {
  _Buffer.clear();
  _Count = 0;
  _Bytes = 0;
  if (_Descriptor >= 0) {
    if (ftruncate(_Descriptor, 0) != 0)
      throw ZORHostSpoolError("cannot empty a temporary file in " + _Directory + ": " + std::strerror(errno));
    _FileSize = 0;
  }
}
