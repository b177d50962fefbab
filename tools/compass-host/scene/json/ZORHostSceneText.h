// ZORHostSceneText.h
//
// The text of a scene as it is read: the reader asks for it a character at
// a time (through an input iterator, as the JSON parser reads), and blocks
// of the source are added to the text only when the reader comes to the end
// of what it has. So the first fault of a source that never ends
// (/dev/zero, /dev/urandom, an endless pipe) stops the reading, and a
// source that never ends without a fault stops at a size limit, with an
// error of its own:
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
// source, not the descriptor or stream behind it.
#ifndef ZORHostSceneText_H
#define ZORHostSceneText_H

#include <cstddef>
#include <functional>
#include <istream>
#include <iterator>
#include <string>

// Scenes are read up to this size (1 GiB): a scene of a million parts takes
// about 160 MB.
inline constexpr std::size_t ZORHostSceneSizeLimit = std::size_t(1) << 30;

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
  ZORHostSceneText(std::string iName, Source iSource, std::size_t iLimit = ZORHostSceneSizeLimit,
                   std::size_t iSizeHint = 0);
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
  std::size_t _Limit;
  std::string _Text;
  bool _Ended = false;
};

#endif
