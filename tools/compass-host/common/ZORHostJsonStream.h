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
#include <functional>
#include <string>
#include <string_view>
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

  // Hands every text written so far to the output.
  void Flush();
  // The new line that ends a document, then Flush.
  void Finish();

 private:
  enum class Event : std::uint8_t { BeginObject, BeginArray, End, Key, Scalar };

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

  void Take(Event iWhat, std::string_view iText);
  void TakePending(Event iWhat, std::string_view iText);
  void Expand();
  void Write(std::string_view iText);
  void Blanks(int iCount);
  void Scalar(std::string_view iJson) { Take(Event::Scalar, iJson); }

  Output _Output;
  int _LineWidth;
  std::string _Text;
  std::vector<Frame> _Frames;
  // The column at which the next value starts, when its parent is broken
  // into lines (or it is the document).
  int _ValueColumn = 0;

  // The outermost container that may still fit on its line, with every
  // event inside it (empty when there is none), and their text on one line
  // but for the closing brackets of the containers still open; a token's
  // text stands in it at the token's offset.
  std::vector<Token> _Pending;
  std::string _PendingText;
  // Each open container of the pending events: an object or an array, and
  // whether it has members yet.
  struct Open {
    bool Object;
    bool HasMembers;
  };
  std::vector<Open> _PendingOpen;
  std::size_t _PendingRoom = 0;
  int _PendingIndent = 0;
  // The events of containers being replayed once they were expanded, one
  // entry per level of replay, kept for their capacity.
  struct Replay {
    std::vector<Token> Tokens;
    std::string Text;
  };
  std::vector<Replay> _Replays;
  std::size_t _ReplayDepth = 0;
  std::string _Scratch;
};

#endif
