// A JSON document written as its values come, in ZORHostFormatJson's text
// (see ZORHostJsonStream.h).
//
// A container is written on one line when its one-line form fits the room
// left on its line, and broken into one member a line otherwise. Whether it
// fits is known only once it is complete or has grown past the room; until
// then the events inside it are held (the pending events). When it grows
// past the room it is broken: its opening goes out and the held events are
// taken again one by one, now as members of a broken container, where each
// of them that is a container may be held in its turn.
#include "common/ZORHostJsonStream.h"

#include <charconv>
#include <utility>

#include "common/ZORHostJsonFormat.h"

namespace {
const std::size_t kOutputPiece = 1 << 16;
}  // namespace

ZORHostJsonStream::ZORHostJsonStream(Output iOutput, int iLineWidth)
    : _Output(std::move(iOutput)), _LineWidth(iLineWidth) {}

void ZORHostJsonStream::ContinueObject(int iIndent, bool iHasMembers) {
  _Frames.push_back(Frame{true, iIndent, iHasMembers});
}

void ZORHostJsonStream::BeginObject() { Take(Event::BeginObject, {}); }
void ZORHostJsonStream::BeginArray() { Take(Event::BeginArray, {}); }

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
      if (parent.HasMembers) Write(",\n");
      parent.HasMembers = true;
      Blanks(indent);
    }
  }
  Write("{\n");
  _Frames.push_back(Frame{true, indent, false});
}
void ZORHostJsonStream::End() { Take(Event::End, {}); }

void ZORHostJsonStream::Key(std::string_view iKey) {
  // As String: straight into the pending text where it is held.
  if (!_PendingOpen.empty()) {
    Open& parent = _PendingOpen.back();
    if (parent.HasMembers) _PendingText += ", ";
    parent.HasMembers = true;
    std::size_t offset = _PendingText.size();
    ZORHostAppendJsonString(_PendingText, iKey);
    _Pending.push_back(
        Token{Event::Key, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(_PendingText.size() - offset)});
    _PendingText += ": ";
    if (_PendingText.size() + _PendingOpen.size() > _PendingRoom) Expand();
    return;
  }
  _Scratch.clear();
  ZORHostAppendJsonString(_Scratch, iKey);
  Take(Event::Key, _Scratch);
}

void ZORHostJsonStream::String(std::string_view iText) {
  // Most strings go straight into the pending text: its token points at
  // them there, with no copy on the way.
  if (!_PendingOpen.empty()) {
    Open& parent = _PendingOpen.back();
    if (!parent.Object) {
      if (parent.HasMembers) _PendingText += ", ";
      parent.HasMembers = true;
    }
    std::size_t offset = _PendingText.size();
    ZORHostAppendJsonString(_PendingText, iText);
    _Pending.push_back(Token{Event::Scalar, static_cast<std::uint32_t>(offset),
                             static_cast<std::uint32_t>(_PendingText.size() - offset)});
    if (_PendingText.size() + _PendingOpen.size() > _PendingRoom) Expand();
    return;
  }
  _Scratch.clear();
  ZORHostAppendJsonString(_Scratch, iText);
  Scalar(_Scratch);
}

void ZORHostJsonStream::Number(std::int64_t iNumber) {
  char text[24];
  auto [pEnd, error] = std::to_chars(text, text + sizeof text, iNumber);
  Scalar(std::string_view(text, static_cast<std::size_t>(pEnd - text)));
}

void ZORHostJsonStream::Number(std::uint64_t iNumber) {
  char text[24];
  auto [pEnd, error] = std::to_chars(text, text + sizeof text, iNumber);
  Scalar(std::string_view(text, static_cast<std::size_t>(pEnd - text)));
}

void ZORHostJsonStream::Bool(bool iValue) { Scalar(iValue ? "true" : "false"); }
void ZORHostJsonStream::Null() { Scalar("null"); }

void ZORHostJsonStream::Flush() {
  if (_Text.empty()) return;
  _Output(_Text);
  _Text.clear();
}

void ZORHostJsonStream::Finish() {
  Write("\n");
  Flush();
}

void ZORHostJsonStream::Write(std::string_view iText) {
  _Text += iText;
  if (_Text.size() >= kOutputPiece) Flush();
}

void ZORHostJsonStream::Blanks(int iCount) {
  _Text.append(static_cast<std::size_t>(iCount), ' ');
  if (_Text.size() >= kOutputPiece) Flush();
}

void ZORHostJsonStream::Take(Event iWhat, std::string_view iText) {
  if (!_PendingOpen.empty()) {
    TakePending(iWhat, iText);
    return;
  }
  if (iWhat == Event::End) {
    Frame frame = _Frames.back();
    _Frames.pop_back();
    _Text += '\n';
    Blanks(frame.Indent);
    _Text += frame.Object ? '}' : ']';
    return;
  }
  // A member of a broken container starts on a line of its own; in an
  // object, its key does.
  int indent = 0;
  if (!_Frames.empty()) {
    Frame& parent = _Frames.back();
    indent = parent.Indent + 2;
    if (!parent.Object || iWhat == Event::Key) {
      if (parent.HasMembers) _Text += ",\n";
      parent.HasMembers = true;
      Blanks(indent);
      _ValueColumn = indent;
    }
    if (iWhat == Event::Key) {
      _Text += iText;
      _Text += ": ";
      _ValueColumn = indent + static_cast<int>(iText.size()) + 2;
      return;
    }
  }
  if (iWhat == Event::Scalar) {
    Write(iText);
    return;
  }
  bool object = iWhat == Event::BeginObject;
  _PendingOpen.push_back(Open{object, false});
  _Pending.push_back(Token{iWhat, 0, 0});
  _PendingText = object ? "{" : "[";
  _PendingRoom = _LineWidth > _ValueColumn ? static_cast<std::size_t>(_LineWidth - _ValueColumn) : 0;
  _PendingIndent = indent;
}

void ZORHostJsonStream::TakePending(Event iWhat, std::string_view iText) {
  // The pending text is the one-line form of the held events, but for the
  // closing brackets of the containers still open.
  if (iWhat == Event::End) {
    _PendingText += _PendingOpen.back().Object ? '}' : ']';
    _PendingOpen.pop_back();
    _Pending.push_back(Token{iWhat, 0, 0});
    if (_PendingOpen.empty()) {
      Write(_PendingText);
      _Pending.clear();
      _PendingText.clear();
    }
    return;
  }
  Open& parent = _PendingOpen.back();
  // In an object the separator comes before the key; a value after its key
  // takes none.
  if (!parent.Object || iWhat == Event::Key) {
    if (parent.HasMembers) _PendingText += ", ";
    parent.HasMembers = true;
  }
  _Pending.push_back(
      Token{iWhat, static_cast<std::uint32_t>(_PendingText.size()), static_cast<std::uint32_t>(iText.size())});
  if (iWhat == Event::Key) {
    _PendingText += iText;
    _PendingText += ": ";
  } else if (iWhat == Event::Scalar) {
    _PendingText += iText;
  } else {
    bool object = iWhat == Event::BeginObject;
    _PendingText += object ? '{' : '[';
    _PendingOpen.push_back(Open{object, false});
  }
  // The outermost pending container has a member now: past its room it is
  // broken into lines.
  if (_PendingText.size() + _PendingOpen.size() > _PendingRoom) Expand();
}

void ZORHostJsonStream::Expand() {
  if (_Replays.size() <= _ReplayDepth) _Replays.emplace_back();
  Replay& replay = _Replays[_ReplayDepth];
  replay.Tokens.clear();
  replay.Text.clear();
  replay.Tokens.swap(_Pending);
  replay.Text.swap(_PendingText);
  _PendingOpen.clear();

  bool object = replay.Tokens.front().What == Event::BeginObject;
  Write(object ? "{\n" : "[\n");
  _Frames.push_back(Frame{object, _PendingIndent, false});

  // Taking the held events again may hold and break containers in its turn;
  // each level of replay has its own buffers.
  ++_ReplayDepth;
  for (std::size_t index = 1; index < _Replays[_ReplayDepth - 1].Tokens.size(); ++index) {
    const Replay& current = _Replays[_ReplayDepth - 1];
    const Token& token = current.Tokens[index];
    Take(token.What, std::string_view(current.Text).substr(token.Offset, token.Length));
  }
  --_ReplayDepth;
}
