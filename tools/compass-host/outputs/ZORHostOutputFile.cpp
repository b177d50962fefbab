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
#include <optional>
#include <streambuf>

#include "common/ZORHostInputError.h"
#include "outputs/ZORHostInterruption.h"

struct ZORHostOutputFiles::Output {
  enum Kind {
    Replace,     // a regular file, replaced by a new one
    Create,      // a free name, where a new file is put
    Rewrite,     // a regular file that cannot be replaced, rewritten in place last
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
  // (not set-user-ID, set-group-ID or sticky: the content is new), and its
  // owner and group, which it keeps where the process may give them.
  mode_t Permissions = 0;
  uid_t Owner = 0;
  gid_t Group = 0;
  bool HasIdentity = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  bool IsCharacterDevice = false;
  Writer Write;

  // While the outputs are written (changed only while the signals are
  // held: the signal handler reads them): the new file beside Path, a
  // second name of the file it replaces (to put it back), and whether Path
  // already holds the new file.
  std::string Temporary;
  std::string Backup;
  bool PutInPlace = false;

  // A file rewritten in place: the file opened for writing, its new content
  // and its old one (to put back), each in a file of its own without a name.
  int TargetDescriptor = -1;
  int ContentDescriptor = -1;
  int OldContentDescriptor = -1;
  bool Rewritten = false;

  // A pipe whose reader went away: it has read all it wanted.
  bool ReaderGone = false;

  ~Output() {
    for (int descriptor : {TargetDescriptor, ContentDescriptor, OldContentDescriptor})
      if (descriptor >= 0) close(descriptor);
  }

  bool IsFile() const { return What == Replace || What == Create; }
  bool IsWrittenInPlace() const { return What == Descriptor || What == InPlace; }
  std::string Shown() const { return Target == "-" ? std::string("standard output") : Target; }
};

namespace {

const int kMaxLinkHops = 40;

typedef ZORHostOutputFiles::Output ZORHostOutput;

[[noreturn]] void Fail(const ZORHostOutput& iOutput, const std::string& iWhat) {
  throw ZORHostOutputError("cannot write " + iOutput.Shown() + ": " + iWhat);
}

[[noreturn]] void Fail(const ZORHostOutput& iOutput, const std::string& iWhat, int iError) {
  Fail(iOutput, iWhat + ": " + std::strerror(iError));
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
        if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) Fail(ioOutput, "it is a directory");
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
      if (S_ISDIR(status.st_mode)) Fail(ioOutput, "it is a directory");
      ioOutput.Path = full;
      TakeIdentity(ioOutput, status);
      if (S_ISREG(status.st_mode)) {
        // A new file would leave the other names of the file with the old
        // content: a file of several links is rewritten in place.
        ioOutput.What = status.st_nlink > 1 ? ZORHostOutput::Rewrite : ZORHostOutput::Replace;
        ioOutput.Permissions = status.st_mode & 0777;
        ioOutput.Owner = status.st_uid;
        ioOutput.Group = status.st_gid;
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
  // The descriptor is a pipe whose reader went away; the rest is dropped.
  bool ReaderGone() const { return _ReaderGone; }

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
    if (_Error != 0 || _ReaderGone) return false;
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
        if (errno == EPIPE)
          _ReaderGone = true;
        else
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
  bool _ReaderGone = false;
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
  // A reader that closes the pipe early (compass-host | head) is done
  // reading: that is no fault of the output.
  ioOutput.ReaderGone = buffer.ReaderGone();
  if (!stream && !ioOutput.ReaderGone) Fail(ioOutput, "write failed", EIO);
}

mode_t NewFilePermissions() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The pattern of the new file beside iPath: the target's name and
// ".tmp-XXXXXX", the name cut where it is too long for the directory to
// take the pattern and the ".old" of a backup beside it (a name of 245 to
// 255 bytes is still written). A cut never splits a UTF-8 character.
std::string TemporaryPattern(const std::string& iPath) {
  const std::string suffix = ".tmp-XXXXXX";
  const std::size_t kBackupSuffix = 4;
  std::string base = BaseOf(iPath);
  std::string directory = iPath.substr(0, iPath.size() - base.size());
  long nameMax = pathconf(directory.c_str(), _PC_NAME_MAX);
  std::size_t longest = nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255;
  std::size_t room = longest > suffix.size() + kBackupSuffix + 1 ? longest - suffix.size() - kBackupSuffix : 1;
  if (base.size() > room) {
    std::size_t cut = room;
    while (cut > 1 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base.resize(cut);
  }
  return directory + base + suffix;
}

// The text of a file to be replaced or made goes into a new file beside it,
// in the same directory so that the rename stays within one file system.
// A file whose directory cannot take a new file is rewritten in place
// instead (WriteAside).
void WriteAside(ZORHostOutput& ioOutput);

void WriteTemporary(ZORHostOutput& ioOutput) {
  std::string pattern = TemporaryPattern(ioOutput.Path);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int descriptor = -1;
  {
    // Named where a signal finds it as soon as it exists.
    ZORHostSignalsHeld held;
    descriptor = mkstemp(name.data());
    if (descriptor >= 0) ioOutput.Temporary = name.data();
  }
  if (descriptor < 0) {
    int error = errno;
    if (ioOutput.What == ZORHostOutput::Replace && (error == EACCES || error == EPERM || error == EROFS)) {
      // A writable file in a directory that takes no new file: written in
      // place, as a shell's redirection would, once everything else is ready.
      ioOutput.What = ZORHostOutput::Rewrite;
      WriteAside(ioOutput);
      return;
    }
    Fail(ioOutput, "cannot create a file beside it", error);
  }
  ZORHostDescriptorGuard guard(descriptor);

  if (ioOutput.What == ZORHostOutput::Replace) {
    // The owner and group of the file replaced, where the process may give
    // them: root any, another user a group of its own.
    if (fchown(descriptor, ioOutput.Owner, ioOutput.Group) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), ioOutput.Group) != 0) {
      // Neither may be given: the new file stays the process's own, as any
      // file it makes.
    }
  }
  // mkstemp makes the file private; give it the permissions of the file it
  // replaces, or the usual ones. After fchown, which may clear them.
  mode_t permissions = ioOutput.What == ZORHostOutput::Replace ? ioOutput.Permissions : NewFilePermissions();
  if (fchmod(descriptor, permissions) != 0) Fail(ioOutput, "cannot set its permissions", errno);
  WriteInto(ioOutput, descriptor);
  if (fsync(descriptor) != 0 && errno != EINVAL) Fail(ioOutput, "cannot flush it", errno);
  if (int error = guard.Close(); error != 0) Fail(ioOutput, "cannot close it", error);
}

// A file of its own without a name, for a content kept aside while the
// outputs are written: it goes away with the process, however it ends.
// In $TMPDIR, or /tmp.
int AnonymousFile(const ZORHostOutput& iOutput) {
  const char* pDirectory = std::getenv("TMPDIR");
  std::string directory = pDirectory && *pDirectory ? pDirectory : "/tmp";
  int descriptor = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (descriptor >= 0) return descriptor;
  // A file system without unnamed files: a named one, unlinked at once.
  std::string pattern = directory + "/compass-host-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  ZORHostSignalsHeld held;
  descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) Fail(iOutput, "cannot make a file in " + directory + " for its content", errno);
  unlink(name.data());
  return descriptor;
}

// Copies the whole of iFrom into iTo from its start and cuts iTo to that
// length; answers 0 or the error.
int CopyContent(int iFrom, int iTo) {
  char buffer[1 << 16];
  off_t offset = 0;
  for (;;) {
    ssize_t got = pread(iFrom, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      ssize_t written = pwrite(iTo, buffer + done, static_cast<std::size_t>(got - done), offset + done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return errno;
      done += written;
    }
    offset += got;
  }
  if (ftruncate(iTo, offset) != 0) return errno;
  return 0;
}

// A file that is rewritten in place: opened now, so that a file that
// cannot be written fails before anything is put in place; its new content
// is written aside, and its old one kept aside to be put back.
void WriteAside(ZORHostOutput& ioOutput) {
  ioOutput.TargetDescriptor = open(ioOutput.Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (ioOutput.TargetDescriptor < 0) Fail(ioOutput, "cannot open it", errno);
  ioOutput.ContentDescriptor = AnonymousFile(ioOutput);
  WriteInto(ioOutput, ioOutput.ContentDescriptor);
  // Without read permission the old content cannot be kept: it is then
  // lost if a later output fails.
  int old = open(ioOutput.Path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (old < 0) return;
  ZORHostDescriptorGuard guard(old);
  ioOutput.OldContentDescriptor = AnonymousFile(ioOutput);
  if (int error = CopyContent(old, ioOutput.OldContentDescriptor); error != 0)
    Fail(ioOutput, "cannot keep its old content", error);
}

// Puts the new content of a file rewritten in place into it.
void Rewrite(ZORHostOutput& ioOutput) {
  ioOutput.Rewritten = true;
  if (int error = CopyContent(ioOutput.ContentDescriptor, ioOutput.TargetDescriptor); error != 0)
    Fail(ioOutput, "write failed", error);
  if (fsync(ioOutput.TargetDescriptor) != 0 && errno != EINVAL) Fail(ioOutput, "cannot flush it", errno);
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

ZORHostFileIdentity ZORHostInputIdentity(const std::string& iFileName, const std::string& iWhat) {
  ZORHostFileIdentity identity;
  identity.Name = iFileName == "-" ? std::string("standard input") : iFileName;
  identity.What = iWhat;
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

ZORHostOutputFiles::ZORHostOutputFiles(std::vector<ZORHostFileIdentity> iInputs) : _Inputs(std::move(iInputs)) {}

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
  // Faults of the files named, not of the command line's form: no pointer
  // to the help.
  for (const ZORHostFileIdentity& input : _Inputs)
    if (input.Known && pOutput->HasIdentity && pOutput->Device == input.Device && pOutput->Inode == input.Inode)
      throw ZORHostInputError("", iOption + " " + pOutput->Shown() + ": that is " + input.What + " being read (" +
                                      input.Name + "); an output never replaces its input");
  for (const std::unique_ptr<Output>& pOther : _Outputs)
    if (SameFile(*pOther, *pOutput)) {
      if (pOutput->What == Output::Descriptor && pOutput->DescriptorNumber == STDOUT_FILENO)
        throw ZORHostInputError("", pOther->Option + " and " + iOption + " both write to standard output");
      throw ZORHostInputError("", pOther->Option + " and " + iOption + " write to the same file (" +
                                      pOther->Shown() + ", " + pOutput->Shown() + ")");
    }
  _Outputs.push_back(std::move(pOutput));
}

void ZORHostOutputFiles::UndoPlacing(bool iForget) noexcept {
  // Only unlink and rename: a signal handler calls this.
  for (const std::unique_ptr<Output>& pOutput : _Outputs) {
    bool backupUsed = false;
    if (pOutput->PutInPlace) {
      if (!pOutput->Backup.empty() && std::rename(pOutput->Backup.c_str(), pOutput->Path.c_str()) == 0)
        backupUsed = true;
      else if (pOutput->What == Output::Create)
        unlink(pOutput->Path.c_str());
    }
    if (!pOutput->Backup.empty() && !backupUsed) unlink(pOutput->Backup.c_str());
    if (!pOutput->Temporary.empty()) unlink(pOutput->Temporary.c_str());
    if (iForget) {
      pOutput->PutInPlace = false;
      pOutput->Backup.clear();
      pOutput->Temporary.clear();
    }
  }
}

void ZORHostOutputFiles::OnSignal() noexcept {
  if (!_Done) UndoPlacing(false);
}

void ZORHostOutputFiles::Write(const Progress& iProgress) {
  _Done = false;
  ZORHostCleanupScope scope(*this);
  bool progressCleared = false;
  // Held from the first rewrite in place until the outputs are whole again
  // or put back.
  std::optional<ZORHostSignalsHeld> rewriting;
  try {
    // Nothing is put in place before every output is complete: first the
    // new files and the contents of the files rewritten in place, then what
    // is written in place, then the renames, then the rewrites.
    for (const std::unique_ptr<Output>& pOutput : _Outputs)
      if (pOutput->IsFile() || pOutput->What == Output::Rewrite) {
        if (iProgress.Show) iProgress.Show("writing " + pOutput->Shown());
        if (pOutput->What == Output::Rewrite)
          WriteAside(*pOutput);
        else
          WriteTemporary(*pOutput);
      }
    for (const std::unique_ptr<Output>& pOutput : _Outputs)
      if (pOutput->IsWrittenInPlace()) {
        // Standard output may be the terminal of the progress line: the
        // line goes before any of the output does, and stays away.
        if (!progressCleared && iProgress.Clear) iProgress.Clear();
        progressCleared = true;
        WriteInPlace(*pOutput);
      }
    for (const std::unique_ptr<Output>& pOutput : _Outputs) {
      if (!pOutput->IsFile()) continue;
      // A signal finds either the new file still aside or the target and
      // its backup, never a step between.
      ZORHostSignalsHeld held;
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
    // Rewritten in place last, with the signals held, so that a signal
    // never leaves one half-written.
    rewriting.emplace();
    for (const std::unique_ptr<Output>& pOutput : _Outputs)
      if (pOutput->What == Output::Rewrite) Rewrite(*pOutput);
  } catch (const ZORHostOutputError& iError) {
    ZORHostSignalsHeld held;
    std::string message = iError.what();
    if (!PutBackRewritten()) message += "; the old content of a file rewritten in place could not be put back";
    UndoPlacing(true);
    throw ZORHostOutputError(message);
  } catch (...) {
    ZORHostSignalsHeld held;
    PutBackRewritten();
    UndoPlacing(true);
    throw;
  }
  ZORHostSignalsHeld held;
  _Done = true;
  for (const std::unique_ptr<Output>& pOutput : _Outputs)
    if (!pOutput->Backup.empty()) {
      unlink(pOutput->Backup.c_str());
      pOutput->Backup.clear();
    }
}

bool ZORHostOutputFiles::PutBackRewritten() noexcept {
  bool putBack = true;
  for (const std::unique_ptr<Output>& pOutput : _Outputs) {
    if (!pOutput->Rewritten) continue;
    pOutput->Rewritten = false;
    if (pOutput->OldContentDescriptor < 0 ||
        CopyContent(pOutput->OldContentDescriptor, pOutput->TargetDescriptor) != 0)
      putBack = false;
  }
  return putBack;
}
