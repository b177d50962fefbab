// The glb's JSON chunk, written as it comes (see ZORHostGlbJson.h).
#include "outputs/glb/ZORHostGlbJson.h"

#include <charconv>
#include <cmath>

#include "common/ZORHostJsonFormat.h"

void ZORHostGlbJson::Separate() {
  // A value right after its key takes no comma. The key has already marked the member, so in
  // {"a":1,"b":2} the comma comes from the second key.
  if (_AfterKey) {
    _AfterKey = false;
    return;
  }
  // The outermost value has no container, so there is nothing to separate or mark.
  if (_HasMembers.empty()) return;
  if (_HasMembers.back()) _Text += ',';
  _HasMembers.back() = true;
}

void ZORHostGlbJson::BeginObject() {
  // This must come before the push, so that the comma and the mark go to the parent container.
  Separate();
  _Text += '{';
  _HasMembers.push_back(false);
  _Closers += '}';
}

void ZORHostGlbJson::BeginArray() {
  Separate();
  _Text += '[';
  _HasMembers.push_back(false);
  _Closers += ']';
}

void ZORHostGlbJson::End() {
  // Needs an open container, since back() on an empty string is undefined. Both stacks shrink
  // together.
  _Text += _Closers.back();
  _Closers.pop_back();
  _HasMembers.pop_back();
}

void ZORHostGlbJson::Key(std::string_view iKey) {
  Separate();
  _Text += ZORHostJson(std::string(iKey)).dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
  _Text += ':';
  _AfterKey = true;
}

void ZORHostGlbJson::String(std::string_view iText) {
  Separate();
  _Text += ZORHostJson(std::string(iText)).dump(-1, ' ', false, ZORHostJson::error_handler_t::replace);
}

void ZORHostGlbJson::Number(double iNumber) {
  Separate();
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(iNumber)) {
    _Text += "null";
    return;
  }
  char digits[32];
  // Gives the shortest text that reads back as the same double, at most 24 characters. No
  // terminator is written, so the length comes from end.
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, iNumber);
  _Text.append(digits, static_cast<std::size_t>(end - digits));
}

void ZORHostGlbJson::Integer(std::int64_t iNumber) {
  Separate();
  // The longest 64-bit value takes 20 characters, sign included.
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, iNumber);
  _Text.append(digits, static_cast<std::size_t>(end - digits));
}

void ZORHostGlbJson::Bool(bool iValue) {
  Separate();
  _Text += iValue ? "true" : "false";
}

void ZORHostGlbJson::Null() {
  Separate();
  _Text += "null";
}

void ZORHostGlbJson::OptionalMember(std::string_view iKey, bool iHas, std::string_view iText) {
  Key(iKey);
  if (iHas)
    String(iText);
  else
    Null();
}
