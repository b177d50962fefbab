// ZORHostJsonStream.h
//
// Writes a JSON document as its values come, one event at a time, in the
// very text that ZORHostFormatJson gives the whole document: two-space
// indentation, and every object or array that fits within the line width on
// one line. A document of any size is written without being held: the
// stream keeps only the container that may still fit on its line, which is
// at most one line's worth of text (and the one value that passed it).
//
//   ZORHostJsonStream json([&](std::string_view iText) { out << iText; });
//   json.BeginObject();
//   json.Key("objects");
//   json.BeginArray();
//   for (const Part& part : parts) {
//     json.BeginObject();
//     json.Key("name");
//     json.String(part.Name);
//     json.End();
//   }
//   json.End();
//   json.End();
//   json.Finish();   // the line that ends the document, and the last text out
//
// The events must make one well-formed value: a key before each member of
// an object, End for each Begin. Text that is not valid UTF-8 is written
// with U+FFFD in place of the bad bytes, as ZORHostFormatJson does.
//
// A document may be written in pieces by several streams: ContinueObject
// starts a stream inside an object already broken into lines, so that its
// members come out as they would in the whole document. The output function
// is called with pieces of about 64 kB, and by Finish; it may throw, which
// leaves the stream unusable.
#ifndef ZORHostJsonStream_H
#define ZORHostJsonStream_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ZORHostJsonStream {
 public:
  typedef std::function<void(std::string_view iText)> Output;

  explicit ZORHostJsonStream(Output iOutput, int iLineWidth = 120);
  ZORHostJsonStream(const ZORHostJsonStream&) = delete;
  ZORHostJsonStream& operator=(const ZORHostJsonStream&) = delete;

  // Before any other event: the stream's values are members of an object
  // that stands at iIndent and is already broken into lines; iHasMembers
  // says whether members were written before them (a separator comes
  // first). Ending that object writes its closing line.
  void ContinueObject(int iIndent, bool iHasMembers);

  void BeginObject();
  // An object that the caller knows cannot fit on its line (a document's
  // top object, whose first members alone pass the line width), broken
  // into lines at once: what is written of it goes out without waiting for
  // its end.
  void BeginBrokenObject();
  void BeginArray();
  void End();
  void Key(std::string_view iKey);
  void String(std::string_view iText);
  void Number(std::int64_t iNumber);
  void Number(std::uint64_t iNumber);
  void Number(int iNumber) { Number(static_cast<std::int64_t>(iNumber)); }
  void Number(unsigned int iNumber) { Number(static_cast<std::uint64_t>(iNumber)); }
  void Bool(bool iValue);
  void Null();
  // A scalar given as its JSON text (a number with a fraction, as the JSON
  // library writes it).
  void Raw(std::string_view iJson) { Take(Event::Scalar, iJson); }

  // Hands every text written so far to the output.
  void Flush();
  // The new line that ends a document, then Flush.
  void Finish();

 private:
  enum class Event : std::uint8_t { BeginObject, BeginArray, End, Key, Scalar };

  // Text that grows by plain copies, without the checks and calls of a
  // string's append: the writers append a few bytes millions of times.
  class TextBuffer {
   public:
    std::size_t Size() const { return _Size; }
    bool IsEmpty() const { return _Size == 0; }
    std::string_view View() const { return std::string_view(_pData.get(), _Size); }
    void Clear() { _Size = 0; }
    void Append(std::string_view iText) { std::memcpy(Grow(iText.size()), iText.data(), iText.size()); }
    void Append(char iCharacter) { *Grow(1) = iCharacter; }
    void Blanks(std::size_t iCount) { std::memset(Grow(iCount), ' ', iCount); }
    // iText as a JSON string, quoted and escaped as ZORHostFormatJson.
    void AppendString(std::string_view iText);
    void Swap(TextBuffer& ioOther) {
      std::swap(_pData, ioOther._pData);
      std::swap(_Size, ioOther._Size);
      std::swap(_Capacity, ioOther._Capacity);
    }

   private:
    // Room for iCount more bytes, at the end of the text.
    char* Grow(std::size_t iCount) {
      if (_Size + iCount > _Capacity) Reserve(_Size + iCount);
      char* pEnd = _pData.get() + _Size;
      _Size += iCount;
      return pEnd;
    }
    void Reserve(std::size_t iSize);

    std::unique_ptr<char[]> _pData;
    std::size_t _Size = 0;
    std::size_t _Capacity = 0;
  };

  // A container already broken into lines.
  struct Frame {
    bool Object = false;
    int Indent = 0;
    bool HasMembers = false;
  };
  // An event held while the outermost pending container may still fit.
  struct Token {
    Event What;
    std::uint32_t Offset;
    std::uint32_t Length;
  };
  // Each open container of the pending events: an object or an array, and
  // whether it has members yet.
  struct Open {
    bool Object;
    bool HasMembers;
  };

  // Takes an event; a key or scalar's JSON text is iText.
  void Take(Event iWhat, std::string_view iText);
  // Before a member of the pending events: its separator. Answers where its
  // text starts.
  std::size_t StartPendingMember(bool iKey);
  // After a member's text was appended to the pending text.
  void EndPendingMember(Event iWhat, std::size_t iOffset);
  void TakePending(Event iWhat, std::string_view iText);
  void Expand();
  void FlushIfFull() {
    if (_Text.Size() >= kOutputPiece) Flush();
  }

  static constexpr std::size_t kOutputPiece = 1 << 16;

  Output _Output;
  int _LineWidth;
  TextBuffer _Text;
  std::vector<Frame> _Frames;
  // The column at which the next value starts, when its parent is broken
  // into lines (or it is the document).
  int _ValueColumn = 0;

  // The outermost container that may still fit on its line, with every
  // event inside it (empty when there is none), and their text on one line
  // but for the closing brackets of the containers still open; a token's
  // text stands in it at the token's offset.
  std::vector<Token> _Pending;
  TextBuffer _PendingText;
  std::vector<Open> _PendingOpen;
  std::size_t _PendingRoom = 0;
  int _PendingIndent = 0;
  // The events of containers being replayed once they were expanded, one
  // entry per level of replay, kept for their capacity.
  struct Replay {
    std::vector<Token> Tokens;
    TextBuffer Text;
  };
  std::vector<Replay> _Replays;
  std::size_t _ReplayDepth = 0;
  TextBuffer _Scratch;
};

#endif
