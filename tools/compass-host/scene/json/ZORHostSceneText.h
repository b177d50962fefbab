// ZORHostSceneText.h
//
// The text of a scene as it is read: the reader asks for it a character at
// a time (through an input iterator, as the JSON parser reads), and blocks
// of the source are added to the text only when the reader comes to the end
// of what it has. So the first fault of a source that never ends
// (/dev/zero, /dev/urandom, an endless pipe) stops the reading, and a
// source that never ends without a fault stops at a limit, with an error
// of its own: a limit on the bytes of the text, and one on the memory that
// the process has taken since the reading began, the text and what the
// reader keeps of it (each value of the scene costs far more memory than
// the few bytes of its text: {"name": "a"}, again and again, takes twenty
// times its size), looked at after each block:
//
//   int descriptor = open("bike.json", O_RDONLY);
//   ZORHostSceneText text("bike.json", ZORHostSceneText::DescriptorSource(descriptor));
//   ZORHostJson::sax_parse(text.begin(), text.end(), &handler);   // throws ZORHostInputError
//   const std::string& whole = text.GetText();                      // what has been read so far
//
// The text keeps every byte read, so that errors can name lines and
// columns; GetText() stays the same string as it grows (positions into it
// stay valid; pointers into it do not). A source that fails, and a text past
// the limit, throw ZORHostInputError naming the source. The text owns its
// source, not the descriptor or stream behind it. A scene of a million
// parts has about 160 MB of text and takes about 700 MB.
#ifndef ZORHostSceneText_H
#define ZORHostSceneText_H

#include <cstddef>
#include <functional>
#include <istream>
#include <iterator>
#include <string>

// How much of a scene is read at most.
struct ZORHostSceneLimits {
  // Bytes of text: 1 GiB.
  std::size_t Bytes = std::size_t(1) << 30;
  // Bytes of memory that the process takes while it reads (its resident
  // size, grown since the reading began): 2 GiB.
  std::size_t Memory = std::size_t(2) << 30;
};

class ZORHostSceneText {
 public:
  // Fills up to iSize bytes of oBuffer and answers how many; 0 at the end
  // of the source, minus the errno value when it fails.
  typedef std::function<long(char* oBuffer, std::size_t iSize)> Source;

  // A descriptor read with read(2). A descriptor that is not open (standard
  // input closed by the shell, <&-) reads as an empty text.
  static Source DescriptorSource(int iDescriptor);
  static Source StreamSource(std::istream& ioStream);
  static Source StringSource(const std::string& iText);

  // iName names the source in the errors; iSizeHint, when known (the size
  // of a regular file), lets the text take its room at once.
  ZORHostSceneText(std::string iName, Source iSource, ZORHostSceneLimits iLimits = {}, std::size_t iSizeHint = 0);
  ZORHostSceneText(const ZORHostSceneText&) = delete;
  ZORHostSceneText& operator=(const ZORHostSceneText&) = delete;

  const std::string& GetName() const { return _Name; }
  const std::string& GetText() const { return _Text; }

  // Reads until the text holds at least iSize bytes or the source ends.
  void Fill(std::size_t iSize);
  // Adds the next block of the source; false when the source has ended.
  bool ReadMore();

  // The characters of the text from its start, read as they are reached.
  class Iterator {
   public:
    typedef std::input_iterator_tag iterator_category;
    typedef char value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const char* pointer;
    typedef const char& reference;

    Iterator() = default;
    reference operator*() const { return _pText->_Text[_Position]; }
    Iterator& operator++() {
      ++_Position;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++_Position;
      return before;
    }
    friend bool operator==(const Iterator& iFirst, const Iterator& iSecond) {
      if (iFirst._pText && iSecond._pText) return iFirst._Position == iSecond._Position;
      return iFirst.AtEnd() == iSecond.AtEnd();
    }
    friend bool operator!=(const Iterator& iFirst, const Iterator& iSecond) { return !(iFirst == iSecond); }

   private:
    friend class ZORHostSceneText;
    explicit Iterator(ZORHostSceneText* ipText) : _pText(ipText) {}
    // The end of the text once the source has no more; reads a block when
    // the iterator stands at the end of what has been read.
    bool AtEnd() const { return !_pText || (_Position >= _pText->_Text.size() && !_pText->ReadMore()); }

    ZORHostSceneText* _pText = nullptr;
    std::size_t _Position = 0;
  };

  Iterator begin() { return Iterator(this); }
  // Equal to an iterator that has reached the end of the source.
  Iterator end() { return Iterator(); }

 private:
  std::string _Name;
  Source _Source;
  ZORHostSceneLimits _Limits;
  // The resident size of the process when the reading began; 0 when the
  // system does not tell it.
  std::size_t _ResidentAtStart = 0;
  std::string _Text;
  bool _Ended = false;
};

#endif
