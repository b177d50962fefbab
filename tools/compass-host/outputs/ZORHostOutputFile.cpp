// The outputs of one run, written together (see ZORHostOutputFile.h).
#include "outputs/ZORHostOutputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <streambuf>

#include "common/ZORHostInputError.h"

struct ZORHostOutputFiles::Output {
  enum Kind {
    Replace,     // a regular file, replaced by a new one
    Create,      // a free name, where a new file is put
    Descriptor,  // a descriptor of this process, written in place
    InPlace      // a device or FIFO, opened and written in place
  };

  std::string Option;
  // As the command line gave it, for messages.
  std::string Target;
  Kind What = Create;
  // The file replaced, made or opened, once links are followed.
  std::string Path;
  int DescriptorNumber = -1;
  // The permission bits of the file replaced, which its successor keeps
  // (not set-user-ID, set-group-ID or sticky: the content is new).
  mode_t Permissions = 0;
  bool HasIdentity = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  bool IsCharacterDevice = false;
  Writer Write;

  // While the outputs are written: the new file beside Path, a second name
  // of the file it replaces (to put it back), and whether Path already
  // holds the new file.
  std::string Temporary;
  std::string Backup;
  bool PutInPlace = false;

  bool IsFile() const { return What == Replace || What == Create; }
  std::string Shown() const { return Target == "-" ? std::string("standard output") : Target; }
};

namespace {

const int kMaxLinkHops = 40;

typedef ZORHostOutputFiles::Output ZORHostOutput;

[[noreturn]] void Fail(const ZORHostOutput& iOutput, const std::string& iWhat, int iError) {
  throw ZORHostOutputError("cannot write " + iOutput.Shown() + ": " + iWhat + ": " + std::strerror(iError));
}

std::string DirectoryOf(const std::string& iPath) {
  std::size_t slash = iPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : iPath.substr(0, slash);
}

std::string BaseOf(const std::string& iPath) {
  std::size_t slash = iPath.rfind('/');
  return slash == std::string::npos ? iPath : iPath.substr(slash + 1);
}

bool AllDigits(const std::string& iText) {
  if (iText.empty()) return false;
  for (char character : iText)
    if (character < '0' || character > '9') return false;
  return true;
}

// The process whose descriptor directory iDirectory (a canonical path) is:
// "/proc/PID/fd" or "/proc/PID/task/TID/fd"; 0 for any other directory.
long DescriptorDirectoryOwner(const std::string& iDirectory) {
  const std::string prefix = "/proc/";
  const std::string suffix = "/fd";
  if (iDirectory.size() <= prefix.size() + suffix.size() || iDirectory.compare(0, prefix.size(), prefix) != 0 ||
      iDirectory.compare(iDirectory.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  std::string middle = iDirectory.substr(prefix.size(), iDirectory.size() - prefix.size() - suffix.size());
  std::size_t task = middle.find("/task/");
  std::string process = task == std::string::npos ? middle : middle.substr(0, task);
  if (!AllDigits(process)) return 0;
  if (task != std::string::npos && !AllDigits(middle.substr(task + 6))) return 0;
  return std::strtol(process.c_str(), nullptr, 10);
}

void TakeIdentity(ZORHostOutput& ioOutput, const struct stat& iStatus) {
  ioOutput.HasIdentity = true;
  ioOutput.Device = iStatus.st_dev;
  ioOutput.Inode = iStatus.st_ino;
  ioOutput.IsCharacterDevice = S_ISCHR(iStatus.st_mode);
}

// Follows iOutput.Target to what it finally names and decides how it is
// written.
void Resolve(ZORHostOutput& ioOutput) {
  if (ioOutput.Target == "-") {
    ioOutput.What = ZORHostOutput::Descriptor;
    ioOutput.DescriptorNumber = STDOUT_FILENO;
  } else {
    std::string path = ioOutput.Target;
    for (int hop = 0;; ++hop) {
      if (hop == kMaxLinkHops) Fail(ioOutput, "cannot follow its links", ELOOP);
      std::string base = BaseOf(path);
      if (base.empty() || base == "." || base == "..") {
        struct stat status {};
        if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) Fail(ioOutput, "it is a directory", EISDIR);
        Fail(ioOutput, "it names no file", ENOENT);
      }
      // The directory is made canonical, so that a link inside it is read
      // relative to where it really stands.
      char* pDirectory = realpath(DirectoryOf(path).c_str(), nullptr);
      if (!pDirectory) Fail(ioOutput, "cannot find its directory", errno);
      std::string directory(pDirectory);
      std::free(pDirectory);

      if (long owner = DescriptorDirectoryOwner(directory); owner != 0 && AllDigits(base)) {
        if (owner == static_cast<long>(getpid())) {
          ioOutput.What = ZORHostOutput::Descriptor;
          ioOutput.DescriptorNumber = static_cast<int>(std::strtol(base.c_str(), nullptr, 10));
        } else {
          ioOutput.What = ZORHostOutput::InPlace;
          ioOutput.Path = directory + "/" + base;
        }
        break;
      }

      std::string full = (directory == "/" ? std::string() : directory) + "/" + base;
      struct stat status {};
      if (lstat(full.c_str(), &status) != 0) {
        if (errno != ENOENT) Fail(ioOutput, "cannot look at it", errno);
        ioOutput.What = ZORHostOutput::Create;
        ioOutput.Path = full;
        break;
      }
      if (S_ISLNK(status.st_mode)) {
        std::vector<char> link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
        ssize_t length = readlink(full.c_str(), link.data(), link.size());
        if (length < 0) Fail(ioOutput, "cannot read its link", errno);
        if (static_cast<std::size_t>(length) >= link.size()) Fail(ioOutput, "its link changed while read", EAGAIN);
        std::string target(link.data(), static_cast<std::size_t>(length));
        path = !target.empty() && target[0] == '/' ? target : directory + "/" + target;
        continue;
      }
      if (S_ISDIR(status.st_mode)) Fail(ioOutput, "it is a directory", EISDIR);
      ioOutput.Path = full;
      TakeIdentity(ioOutput, status);
      if (S_ISREG(status.st_mode)) {
        ioOutput.What = ZORHostOutput::Replace;
        ioOutput.Permissions = status.st_mode & 0777;
      } else {
        ioOutput.What = ZORHostOutput::InPlace;
      }
      break;
    }
  }

  if (ioOutput.What == ZORHostOutput::Descriptor) {
    struct stat status {};
    if (fstat(ioOutput.DescriptorNumber, &status) != 0) Fail(ioOutput, "it names no open descriptor", errno);
    TakeIdentity(ioOutput, status);
  } else if (ioOutput.What == ZORHostOutput::InPlace && !ioOutput.HasIdentity) {
    struct stat status {};
    if (stat(ioOutput.Path.c_str(), &status) == 0) TakeIdentity(ioOutput, status);
  }
}

bool SameFile(const ZORHostOutput& iFirst, const ZORHostOutput& iSecond) {
  if (iFirst.What == ZORHostOutput::Descriptor && iSecond.What == ZORHostOutput::Descriptor &&
      iFirst.DescriptorNumber == iSecond.DescriptorNumber)
    return true;
  if (iFirst.What == ZORHostOutput::Create || iSecond.What == ZORHostOutput::Create)
    return iFirst.What == iSecond.What && iFirst.Path == iSecond.Path;
  // A terminal or /dev/null takes two outputs one after the other.
  return iFirst.HasIdentity && iSecond.HasIdentity && iFirst.Device == iSecond.Device &&
         iFirst.Inode == iSecond.Inode && !iFirst.IsCharacterDevice;
}

// A stream buffer that writes into a descriptor and keeps the error that
// stopped it.
class ZORHostDescriptorBuffer : public std::streambuf {
 public:
  explicit ZORHostDescriptorBuffer(int iDescriptor) : _Descriptor(iDescriptor), _Buffer(1 << 16) {
    setp(_Buffer.data(), _Buffer.data() + _Buffer.size());
  }
  int GetError() const { return _Error; }

 protected:
  int_type overflow(int_type iCharacter) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(iCharacter, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(iCharacter);
      pbump(1);
    }
    return traits_type::not_eof(iCharacter);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    if (_Error != 0) return false;
    const char* pData = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    while (left > 0) {
      ssize_t written = ::write(_Descriptor, pData, left);
      if (written < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          // A descriptor left non-blocking by whoever opened it: wait.
          pollfd wait{_Descriptor, POLLOUT, 0};
          poll(&wait, 1, -1);
          continue;
        }
        _Error = errno;
        return false;
      }
      pData += written;
      left -= static_cast<std::size_t>(written);
    }
    setp(_Buffer.data(), _Buffer.data() + _Buffer.size());
    return true;
  }

  int _Descriptor;
  std::vector<char> _Buffer;
  int _Error = 0;
};

// Closes a descriptor on every way out.
class ZORHostDescriptorGuard {
 public:
  explicit ZORHostDescriptorGuard(int iDescriptor) : _Descriptor(iDescriptor) {}
  ~ZORHostDescriptorGuard() {
    if (_Descriptor >= 0) close(_Descriptor);
  }
  ZORHostDescriptorGuard(const ZORHostDescriptorGuard&) = delete;
  ZORHostDescriptorGuard& operator=(const ZORHostDescriptorGuard&) = delete;

  // Closes it now and answers the error of close, or 0.
  int Close() {
    int error = close(_Descriptor) == 0 ? 0 : errno;
    _Descriptor = -1;
    return error;
  }

 private:
  int _Descriptor;
};

void WriteInto(ZORHostOutput& ioOutput, int iDescriptor) {
  ZORHostDescriptorBuffer buffer(iDescriptor);
  std::ostream stream(&buffer);
  ioOutput.Write(stream);
  stream.flush();
  if (buffer.GetError() != 0) Fail(ioOutput, "write failed", buffer.GetError());
  if (!stream) Fail(ioOutput, "write failed", EIO);
}

mode_t NewFilePermissions() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The text of a file to be replaced or made goes into a new file beside it,
// in the same directory so that the rename stays within one file system.
void WriteTemporary(ZORHostOutput& ioOutput) {
  std::string pattern = ioOutput.Path + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) Fail(ioOutput, "cannot create a file beside it", errno);
  ZORHostDescriptorGuard guard(descriptor);
  ioOutput.Temporary = name.data();

  // mkstemp makes the file private; give it the permissions of the file it
  // replaces, or the usual ones.
  mode_t permissions = ioOutput.What == ZORHostOutput::Replace ? ioOutput.Permissions : NewFilePermissions();
  if (fchmod(descriptor, permissions) != 0) Fail(ioOutput, "cannot set its permissions", errno);
  WriteInto(ioOutput, descriptor);
  if (fsync(descriptor) != 0 && errno != EINVAL) Fail(ioOutput, "cannot flush it", errno);
  if (int error = guard.Close(); error != 0) Fail(ioOutput, "cannot close it", error);
}

void WriteInPlace(ZORHostOutput& ioOutput) {
  if (ioOutput.What == ZORHostOutput::Descriptor) {
    WriteInto(ioOutput, ioOutput.DescriptorNumber);
    return;
  }
  int descriptor = open(ioOutput.Path.c_str(), O_WRONLY | O_NOCTTY | O_TRUNC | O_CLOEXEC);
  if (descriptor < 0) Fail(ioOutput, "cannot open it", errno);
  ZORHostDescriptorGuard guard(descriptor);
  WriteInto(ioOutput, descriptor);
  if (int error = guard.Close(); error != 0) Fail(ioOutput, "cannot close it", error);
}

}  // namespace

ZORHostFileIdentity ZORHostInputIdentity(const std::string& iFileName) {
  ZORHostFileIdentity identity;
  identity.Name = iFileName == "-" ? std::string("standard input") : iFileName;
  struct stat status {};
  bool seen = iFileName == "-" ? fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode)
                               : stat(iFileName.c_str(), &status) == 0;
  if (seen) {
    identity.Known = true;
    identity.Device = status.st_dev;
    identity.Inode = status.st_ino;
  }
  return identity;
}

ZORHostOutputFiles::ZORHostOutputFiles(ZORHostFileIdentity iInput) : _Input(std::move(iInput)) {}

ZORHostOutputFiles::~ZORHostOutputFiles() {
  for (const std::unique_ptr<Output>& pOutput : _Outputs)
    if (!pOutput->Temporary.empty()) unlink(pOutput->Temporary.c_str());
}

void ZORHostOutputFiles::Add(const std::string& iOption, const std::string& iTarget, Writer iWriter) {
  auto pOutput = std::make_unique<Output>();
  pOutput->Option = iOption;
  pOutput->Target = iTarget;
  pOutput->Write = std::move(iWriter);
  Resolve(*pOutput);
  if (_Input.Known && pOutput->HasIdentity && pOutput->Device == _Input.Device && pOutput->Inode == _Input.Inode)
    ZORHostCommandLineFault(iOption + " " + pOutput->Shown() + ": that is the scene being read (" + _Input.Name +
                            "); an output never replaces its input");
  for (const std::unique_ptr<Output>& pOther : _Outputs)
    if (SameFile(*pOther, *pOutput)) {
      if (pOutput->What == Output::Descriptor && pOutput->DescriptorNumber == STDOUT_FILENO)
        ZORHostCommandLineFault(pOther->Option + " and " + iOption + " both write to standard output");
      ZORHostCommandLineFault(pOther->Option + " and " + iOption + " write to the same file (" + pOther->Shown() +
                              ", " + pOutput->Shown() + ")");
    }
  _Outputs.push_back(std::move(pOutput));
}

void ZORHostOutputFiles::Write(const std::function<void(const std::string&)>& iProgress) {
  auto announce = [&](const Output& iOutput) {
    if (iProgress) iProgress("writing " + iOutput.Shown());
  };
  try {
    // Nothing is put in place before every output is complete: first the
    // new files, then what is written in place, then the renames.
    for (const std::unique_ptr<Output>& pOutput : _Outputs)
      if (pOutput->IsFile()) {
        announce(*pOutput);
        WriteTemporary(*pOutput);
      }
    for (const std::unique_ptr<Output>& pOutput : _Outputs)
      if (!pOutput->IsFile()) {
        announce(*pOutput);
        WriteInPlace(*pOutput);
      }
    for (const std::unique_ptr<Output>& pOutput : _Outputs) {
      if (!pOutput->IsFile()) continue;
      // A second name of the file being replaced, so that it can be put
      // back if a later output cannot be put in place.
      if (pOutput->What == Output::Replace) {
        std::string backup = pOutput->Temporary + ".old";
        if (link(pOutput->Path.c_str(), backup.c_str()) == 0) pOutput->Backup = backup;
      }
      if (std::rename(pOutput->Temporary.c_str(), pOutput->Path.c_str()) != 0)
        Fail(*pOutput, "cannot put it in place", errno);
      pOutput->Temporary.clear();
      pOutput->PutInPlace = true;
    }
  } catch (...) {
    for (const std::unique_ptr<Output>& pOutput : _Outputs) {
      if (pOutput->PutInPlace) {
        if (!pOutput->Backup.empty() && std::rename(pOutput->Backup.c_str(), pOutput->Path.c_str()) == 0)
          pOutput->Backup.clear();
        else if (pOutput->What == Output::Create)
          unlink(pOutput->Path.c_str());
        pOutput->PutInPlace = false;
      }
      if (!pOutput->Backup.empty()) unlink(pOutput->Backup.c_str());
      pOutput->Backup.clear();
      if (!pOutput->Temporary.empty()) unlink(pOutput->Temporary.c_str());
      pOutput->Temporary.clear();
    }
    throw;
  }
  for (const std::unique_ptr<Output>& pOutput : _Outputs)
    if (!pOutput->Backup.empty()) {
      unlink(pOutput->Backup.c_str());
      pOutput->Backup.clear();
    }
}
