// ZORHostGlbJson.h
//
// The JSON chunk of the glb, written as its values come: compact, on one
// line, for programs. Structure is written here; strings and numbers are
// encoded by the JSON library one scalar at a time (text that is not valid
// UTF-8 gets U+FFFD in place of the bad bytes), so that no container of the
// library is ever built or destroyed and the writer unwinds cleanly when
// memory runs out.
//
//   std::string text;
//   ZORHostGlbJson json(text);
//   json.BeginObject();
//   json.Key("asset");
//   json.BeginObject();
//   json.Member("version", "2.0");
//   json.End();
//   json.End();                       // text: {"asset":{"version":"2.0"}}
//
// The events must make one well-formed value: a key before each member of
// an object, End for each Begin. The text is the caller's.
#ifndef ZORHostGlbJson_H
#define ZORHostGlbJson_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZORHostGlbJson {
 public:
  explicit ZORHostGlbJson(std::string& ioText) : _Text(ioText) {}

  void BeginObject();
  void BeginArray();
  void End();
  void Key(std::string_view iKey);
  void String(std::string_view iText);
  void Number(double iNumber);
  void Integer(std::int64_t iNumber);
  void Bool(bool iValue);
  void Null();

  // A member of the object being written.
  void Member(std::string_view iKey, std::string_view iText) { Key(iKey), String(iText); }
  void Member(std::string_view iKey, const char* iText) { Key(iKey), String(iText); }
  void Member(std::string_view iKey, const std::string& iText) { Key(iKey), String(iText); }
  void Member(std::string_view iKey, std::int64_t iNumber) { Key(iKey), Integer(iNumber); }
  void Member(std::string_view iKey, int iNumber) { Key(iKey), Integer(iNumber); }
  void Member(std::string_view iKey, std::uint64_t iNumber) { Key(iKey), Integer(static_cast<std::int64_t>(iNumber)); }
  void Member(std::string_view iKey, unsigned int iNumber) { Key(iKey), Integer(iNumber); }
  void Member(std::string_view iKey, bool iValue) { Key(iKey), Bool(iValue); }
  // Null when iHas is false.
  void OptionalMember(std::string_view iKey, bool iHas, std::string_view iText);

 private:
  // The comma before a value or key that is not the first of its container.
  void Separate();

  std::string& _Text;
  // Per open container: whether it has a member yet.
  std::vector<bool> _HasMembers;
  // The closing bracket of each open container, innermost last.
  std::string _Closers;
  bool _AfterKey = false;
};

#endif
