// A JSON document written as its values come, in ZORHostFormatJson's text
// (see ZORHostJsonStream.h).
//
// A container is written on one line when its one-line form fits the room
// left on its line, and broken into one member a line otherwise. Whether it
// fits is known only once it is complete or has grown past the room; until
// then the events inside it are held (the pending events), with the text
// they would have on one line. When it grows past the room it is broken:
// its opening goes out and the held events are taken again one by one, now
// as members of a broken container, where each of them that is a container
// may be held in its turn.
#include "common/ZORHostJsonStream.h"

#include <algorithm>
#include <charconv>

#include "common/ZORHostJsonFormat.h"
#include "common/ZORHostJsonPlainBytes.h"

void ZORHostJsonStream::TextBuffer::Reserve(std::size_t iSize) {
  std::size_t capacity = std::max<std::size_t>({iSize, 2 * _Capacity, 256});
  std::unique_ptr<char[]> pData(new char[capacity]);
  if (_Size) std::memcpy(pData.get(), _pData.get(), _Size);
  _pData = std::move(pData);
  _Capacity = capacity;
}

void ZORHostJsonStream::TextBuffer::AppendString(std::string_view iText) {
  bool plain = true;
  for (char character : iText) plain = plain && kZORHostJsonPlainBytes.Plain[static_cast<unsigned char>(character)];
  if (!plain) {
    std::string escaped;
    ZORHostAppendJsonString(escaped, iText);
    Append(escaped);
    return;
  }
  char* pText = Grow(iText.size() + 2);
  pText[0] = '"';
  std::memcpy(pText + 1, iText.data(), iText.size());
  pText[iText.size() + 1] = '"';
}

ZORHostJsonStream::ZORHostJsonStream(Output iOutput, int iLineWidth)
    : _Output(std::move(iOutput)), _LineWidth(iLineWidth) {}

void ZORHostJsonStream::ContinueObject(int iIndent, bool iHasMembers) {
  _Frames.push_back(Frame{true, iIndent, iHasMembers});
}

void ZORHostJsonStream::BeginObject() { Take(Event::BeginObject, {}); }
void ZORHostJsonStream::BeginArray() { Take(Event::BeginArray, {}); }
void ZORHostJsonStream::End() { Take(Event::End, {}); }

void ZORHostJsonStream::BeginBrokenObject() {
  // Held events before it would have to be replayed first; the object
  // stands where nothing is held.
  if (!_PendingOpen.empty()) {
    BeginObject();
    return;
  }
  int indent = 0;
  if (!_Frames.empty()) {
    Frame& parent = _Frames.back();
    indent = parent.Indent + 2;
    if (!parent.Object) {
      if (parent.HasMembers) _Text.Append(",\n");
      parent.HasMembers = true;
      _Text.Blanks(static_cast<std::size_t>(indent));
    }
  }
  _Text.Append("{\n");
  _Frames.push_back(Frame{true, indent, false});
  FlushIfFull();
}

void ZORHostJsonStream::Key(std::string_view iKey) {
  // Where it is held, straight into the pending text: its token points at
  // it there.
  if (!_PendingOpen.empty()) {
    std::size_t offset = StartPendingMember(true);
    _PendingText.AppendString(iKey);
    EndPendingMember(Event::Key, offset);
    return;
  }
  _Scratch.Clear();
  _Scratch.AppendString(iKey);
  Take(Event::Key, _Scratch.View());
}

void ZORHostJsonStream::String(std::string_view iText) {
  if (!_PendingOpen.empty()) {
    std::size_t offset = StartPendingMember(false);
    _PendingText.AppendString(iText);
    EndPendingMember(Event::Scalar, offset);
    return;
  }
  _Scratch.Clear();
  _Scratch.AppendString(iText);
  Take(Event::Scalar, _Scratch.View());
}

void ZORHostJsonStream::Number(std::int64_t iNumber) {
  char text[24];
  auto [pEnd, error] = std::to_chars(text, text + sizeof text, iNumber);
  Take(Event::Scalar, std::string_view(text, static_cast<std::size_t>(pEnd - text)));
}

void ZORHostJsonStream::Number(std::uint64_t iNumber) {
  char text[24];
  auto [pEnd, error] = std::to_chars(text, text + sizeof text, iNumber);
  Take(Event::Scalar, std::string_view(text, static_cast<std::size_t>(pEnd - text)));
}

void ZORHostJsonStream::Bool(bool iValue) { Take(Event::Scalar, iValue ? "true" : "false"); }
void ZORHostJsonStream::Null() { Take(Event::Scalar, "null"); }

void ZORHostJsonStream::Flush() {
  if (_Text.IsEmpty()) return;
  _Output(_Text.View());
  _Text.Clear();
}

void ZORHostJsonStream::Finish() {
  _Text.Append('\n');
  Flush();
}

void ZORHostJsonStream::Take(Event iWhat, std::string_view iText) {
  if (!_PendingOpen.empty()) {
    TakePending(iWhat, iText);
    return;
  }
  if (iWhat == Event::End) {
    Frame frame = _Frames.back();
    _Frames.pop_back();
    _Text.Append('\n');
    _Text.Blanks(static_cast<std::size_t>(frame.Indent));
    _Text.Append(frame.Object ? '}' : ']');
    FlushIfFull();
    return;
  }
  // A member of a broken container starts on a line of its own; in an
  // object, its key does.
  int indent = 0;
  if (!_Frames.empty()) {
    Frame& parent = _Frames.back();
    indent = parent.Indent + 2;
    if (!parent.Object || iWhat == Event::Key) {
      if (parent.HasMembers) _Text.Append(",\n");
      parent.HasMembers = true;
      _Text.Blanks(static_cast<std::size_t>(indent));
      _ValueColumn = indent;
    }
    if (iWhat == Event::Key) {
      _Text.Append(iText);
      _Text.Append(": ");
      _ValueColumn = indent + static_cast<int>(iText.size()) + 2;
      return;
    }
  }
  if (iWhat == Event::Scalar) {
    _Text.Append(iText);
    FlushIfFull();
    return;
  }
  bool object = iWhat == Event::BeginObject;
  _PendingOpen.push_back(Open{object, false});
  _Pending.push_back(Token{iWhat, 0, 0});
  _PendingText.Clear();
  _PendingText.Append(object ? '{' : '[');
  _PendingRoom = _LineWidth > _ValueColumn ? static_cast<std::size_t>(_LineWidth - _ValueColumn) : 0;
  _PendingIndent = indent;
}

std::size_t ZORHostJsonStream::StartPendingMember(bool iKey) {
  // In an object the separator comes before the key; a value after its key
  // takes none.
  Open& parent = _PendingOpen.back();
  if (!parent.Object || iKey) {
    if (parent.HasMembers) _PendingText.Append(", ");
    parent.HasMembers = true;
  }
  return _PendingText.Size();
}

void ZORHostJsonStream::EndPendingMember(Event iWhat, std::size_t iOffset) {
  _Pending.push_back(
      Token{iWhat, static_cast<std::uint32_t>(iOffset), static_cast<std::uint32_t>(_PendingText.Size() - iOffset)});
  if (iWhat == Event::Key)
    _PendingText.Append(": ");
  else if (iWhat != Event::Scalar)
    _PendingOpen.push_back(Open{iWhat == Event::BeginObject, false});
  // The outermost pending container has a member now: past its room it is
  // broken into lines. The pending text lacks one closing bracket for each
  // container still open.
  if (_PendingText.Size() + _PendingOpen.size() > _PendingRoom) Expand();
}

void ZORHostJsonStream::TakePending(Event iWhat, std::string_view iText) {
  if (iWhat == Event::End) {
    _PendingText.Append(_PendingOpen.back().Object ? '}' : ']');
    _PendingOpen.pop_back();
    _Pending.push_back(Token{iWhat, 0, 0});
    if (_PendingOpen.empty()) {
      _Text.Append(_PendingText.View());
      _Pending.clear();
      _PendingText.Clear();
      FlushIfFull();
    }
    return;
  }
  std::size_t offset = StartPendingMember(iWhat == Event::Key);
  if (iWhat == Event::BeginObject || iWhat == Event::BeginArray)
    _PendingText.Append(iWhat == Event::BeginObject ? '{' : '[');
  else
    _PendingText.Append(iText);
  EndPendingMember(iWhat, offset);
}

void ZORHostJsonStream::Expand() {
  if (_Replays.size() <= _ReplayDepth) _Replays.emplace_back();
  Replay& replay = _Replays[_ReplayDepth];
  replay.Tokens.clear();
  replay.Text.Clear();
  replay.Tokens.swap(_Pending);
  replay.Text.Swap(_PendingText);
  _PendingOpen.clear();

  bool object = replay.Tokens.front().What == Event::BeginObject;
  _Text.Append(object ? "{\n" : "[\n");
  _Frames.push_back(Frame{object, _PendingIndent, false});

  // Taking the held events again may hold and break containers in its turn;
  // each level of replay has its own buffers.
  ++_ReplayDepth;
  for (std::size_t index = 1; index < _Replays[_ReplayDepth - 1].Tokens.size(); ++index) {
    const Replay& current = _Replays[_ReplayDepth - 1];
    const Token& token = current.Tokens[index];
    Take(token.What, current.Text.View().substr(token.Offset, token.Length));
  }
  --_ReplayDepth;
  FlushIfFull();
}
