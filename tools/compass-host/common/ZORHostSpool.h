// ZORHostSpool.h
//
// Texts kept in order for later, in memory while they are small and in a
// file without a name once they pass a limit, so that a writer can put off
// what it cannot write yet (a document's later sections, while the list
// before them is still being made) without holding it in memory.
//
//   ZORHostSpool spool;
//   spool.Append("first line\n");
//   spool.Append("second line\n");
//   spool.ForEach([&](std::string_view iText) { out << iText; });   // as often as needed
//   spool.Clear();                                                  // empty again
//
// The file is made in $TMPDIR (or /tmp when that is not set) and its name is
// removed at once: nothing is left behind however the program ends. Each
// text comes back as it was appended, whole: an appended text is never
// split or joined to another. A file that cannot be made, written or read
// throws ZORHostSpoolError, with the reason.
#ifndef ZORHostSpool_H
#define ZORHostSpool_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class ZORHostSpoolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ZORHostSpool {
 public:
  // iMemoryLimit: the bytes kept in memory before the texts go to a file.
  explicit ZORHostSpool(std::size_t iMemoryLimit = kDefaultMemoryLimit);
  ~ZORHostSpool();
  ZORHostSpool(const ZORHostSpool&) = delete;
  ZORHostSpool& operator=(const ZORHostSpool&) = delete;

  void Append(std::string_view iText);
  // Calls iVisit with each text, in the order appended.
  void ForEach(const std::function<void(std::string_view iText)>& iVisit);
  // The number of texts, and of their bytes, appended since the last Clear.
  std::size_t GetCount() const { return _Count; }
  std::uint64_t GetBytes() const { return _Bytes; }
  bool IsEmpty() const { return _Count == 0; }
  // Forgets every text; the file, if any, is kept for the next ones.
  void Clear();
  // Whether the texts went to a file.
  bool InFile() const { return _Descriptor >= 0; }

  static constexpr std::size_t kDefaultMemoryLimit = 1 << 20;

 private:
  void OpenFile();
  void WriteBuffer();

  std::size_t _MemoryLimit;
  // The texts not yet in the file, each behind its length.
  std::string _Buffer;
  int _Descriptor = -1;
  std::uint64_t _FileSize = 0;
  std::size_t _Count = 0;
  std::uint64_t _Bytes = 0;
  std::string _Directory;
};

#endif
