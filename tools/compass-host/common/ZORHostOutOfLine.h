// ZORHostOutOfLine.h
//
// An optional value held out of line: the size of one pointer when it is
// empty, which most are. A scene of a million objects from a JSON file has
// no CAD facts on any of them, and a std::optional would still take the
// facts' full size in each.
//
//   ZORHostOutOfLine<ZORHostCadFacts> cad;       // empty
//   ZORHostCadFacts& facts = cad.emplace();      // a value, made in place
//   if (cad) Use(cad->Path);
//
// It reads as std::optional does (has_value, operator bool, *, ->), copies
// its value, and compares by value: two empty ones are equal.
#ifndef ZORHostOutOfLine_H
#define ZORHostOutOfLine_H

#include <memory>
#include <utility>

template <typename Value>
class ZORHostOutOfLine {
 public:
  ZORHostOutOfLine() = default;
  ZORHostOutOfLine(const ZORHostOutOfLine& iOther)
      : _pValue(iOther._pValue ? std::make_unique<Value>(*iOther._pValue) : nullptr) {}
  ZORHostOutOfLine(ZORHostOutOfLine&&) noexcept = default;
  ZORHostOutOfLine& operator=(const ZORHostOutOfLine& iOther) {
    if (this != &iOther) _pValue = iOther._pValue ? std::make_unique<Value>(*iOther._pValue) : nullptr;
    return *this;
  }
  ZORHostOutOfLine& operator=(ZORHostOutOfLine&&) noexcept = default;

  template <typename... Arguments>
  Value& emplace(Arguments&&... iArguments) {
    _pValue = std::make_unique<Value>(std::forward<Arguments>(iArguments)...);
    return *_pValue;
  }
  void reset() { _pValue.reset(); }

  bool has_value() const { return _pValue != nullptr; }
  explicit operator bool() const { return has_value(); }
  Value& operator*() { return *_pValue; }
  const Value& operator*() const { return *_pValue; }
  Value* operator->() { return _pValue.get(); }
  const Value* operator->() const { return _pValue.get(); }

  bool operator==(const ZORHostOutOfLine& iOther) const {
    if (!_pValue || !iOther._pValue) return !_pValue && !iOther._pValue;
    return *_pValue == *iOther._pValue;
  }

 private:
  std::unique_ptr<Value> _pValue;
};

#endif
