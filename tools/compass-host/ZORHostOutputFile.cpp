/*
 * Writes a text to a new file beside the target, sets its permissions, flushes and closes it, and
 * only then renames it over the target. Each failure removes the temporary file and throws,
 * leaving the target as it was.
 */
#include "ZORHostOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& iFileName, const std::string& iWhat, int iError) {
  throw ZORHostOutputError("cannot write " + iFileName + ": " + iWhat + ": " + std::strerror(iError));
}

}  // namespace

void ZORHostWriteFile(const std::string& iFileName, const std::string& iText) {
  // The temporary file stands in the target's directory, so that the
  // rename stays within one file system.
  std::string pattern = iFileName + ".tmp-XXXXXX";
  // mkstemp writes the chosen name over the X's, so it needs a writable buffer that ends in a null
  // character.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) Fail(iFileName, "cannot create a file beside it", errno);
  std::string temporary(name.data());

  // The error number comes in by value because close and unlink may change errno.
  auto abandon = [&](const char* iWhat, int iError) {
    close(descriptor);
    unlink(temporary.c_str());
    Fail(iFileName, iWhat, iError);
  };

  // mkstemp makes the file private; give it the usual permissions.
  mode_t mask = umask(0);
  // umask can only be read by setting it, so this call puts the old mask back. A mask of 022 gives
  // 0644.
  umask(mask);
  if (fchmod(descriptor, 0666 & ~mask) != 0) abandon("cannot set its permissions", errno);

  const char* pData = iText.data();
  std::size_t left = iText.size();
  while (left > 0) {
    // write may take only part of the text, so the loop goes on from where it stopped.
    ssize_t written = write(descriptor, pData, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      abandon("write failed", errno);
    }
    pData += written;
    left -= static_cast<std::size_t>(written);
  }
  // EINVAL means that the file does not support flushing, which is no reason to give up.
  if (fsync(descriptor) != 0 && errno != EINVAL) abandon("cannot flush it", errno);
  // A failed close is not tried again, so this path does not use abandon.
  if (close(descriptor) != 0) {
    int error = errno;
    unlink(temporary.c_str());
    Fail(iFileName, "cannot close it", error);
  }
  if (std::rename(temporary.c_str(), iFileName.c_str()) != 0) {
    int error = errno;
    unlink(temporary.c_str());
    Fail(iFileName, "cannot put it in place", error);
  }
}
