// The host's JSON text: short values stay on one line and a container too
// long for its line takes one entry a line; a document written as it is
// made (entries asked for one at a time) reads exactly as the same document
// formatted whole, whether a container fits its line or not, and the text
// parses back to the document.
#include <gtest/gtest.h>

#include <sstream>

#include "common/ZORHostJsonFormat.h"

namespace {

// The same document as nodes: arrays whose entries are made only when
// asked, at every other level, and arrays and objects of nodes at hand.
ZORHostJsonNode AsNodes(const ZORHostJson& iValue, int iDepth = 0) {
  if (iValue.is_array()) {
    if (iDepth % 2 == 0)
      return ZORHostJsonNode::Array(
          iValue.size(), [&iValue, iDepth](std::size_t iEntry) { return AsNodes(iValue[iEntry], iDepth + 1); });
    std::vector<ZORHostJsonNode> entries;
    for (const ZORHostJson& entry : iValue) entries.push_back(AsNodes(entry, iDepth + 1));
    return ZORHostJsonNode::List(std::move(entries));
  }
  if (iValue.is_object()) {
    ZORHostJsonNode::Members members;
    for (auto field = iValue.begin(); field != iValue.end(); ++field)
      members.emplace_back(field.key(), AsNodes(field.value(), iDepth + 1));
    return ZORHostJsonNode::Record(std::move(members));
  }
  return ZORHostJsonNode(iValue);
}

// [0, 1, ..., iCount - 1]
std::string CountingArray(int iCount) {
  std::string text = "[";
  for (int entry = 0; entry < iCount; ++entry) {
    if (entry > 0) text += ", ";
    text += std::to_string(entry);
  }
  return text + "]";
}

struct ZORJsonCase {
  const char* Label;
  std::string Document;
  int LineWidth;
};

void PrintTo(const ZORJsonCase& iCase, std::ostream* opStream) { *opStream << iCase.Label; }

class ZORHostJsonFormatTest : public ::testing::TestWithParam<ZORJsonCase> {};

TEST_P(ZORHostJsonFormatTest, WrittenAsItIsMadeReadsAsFormattedWhole) {
  ZORHostJson document = ZORHostJson::parse(GetParam().Document);
  std::string whole = ZORHostFormatJson(document, GetParam().LineWidth);
  std::ostringstream streamed;
  ZORHostWriteJson(AsNodes(document), streamed, GetParam().LineWidth);
  EXPECT_EQ(whole, streamed.str());
  EXPECT_EQ(document, ZORHostJson::parse(whole));
}

// {"a": [1, 2]} is 13 characters: it fits a line of 13, not of 12.
INSTANTIATE_TEST_SUITE_P(
    Documents, ZORHostJsonFormatTest,
    ::testing::Values(
        ZORJsonCase{"Scalar", "42", 120}, ZORJsonCase{"EmptyContainers", R"({"a": [], "b": {}})", 8},
        ZORJsonCase{"FitsItsLineExactly", R"({"a": [1, 2]})", 13},
        ZORJsonCase{"OneCharacterTooLong", R"({"a": [1, 2]})", 12},
        ZORJsonCase{"NestedBreaksWhereItMust",
                    R"({"calls": [{"step": "styles", "result": {"name": "S_OK", "hex": "0x00000000"},
                                      "reports": [], "trace": ["a", "b"]}], "notes": ["x"]})",
                    40},
        ZORJsonCase{"EscapedAndWideText",
                    R"({"name": "Bolt \"M8\" \\ \u001b[31m", "wide": "\u87ba\u6813", "n": [-1, 2.5, true, null]})", 30},
        ZORJsonCase{"ArraysInArrays", R"([[1, [2, [3, []]]], [[[]]], {"a": [{"b": [1]}]}])", 10},
        ZORJsonCase{"LongArrayOfShortEntries", CountingArray(200), 120}),
    [](const ::testing::TestParamInfo<ZORJsonCase>& iInfo) { return std::string(iInfo.param.Label); });

TEST(ZORHostJsonLayoutTest, ShortValuesStayOnOneLineAndTheTextParsesBack) {
  ZORHostJson document = ZORHostJson::parse(R"({"a": [1, 2, 3], "b": {"c": "x"}, "d": [], "e": {},
      "long": [["aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbb"], ["cccccccccccccccccccccccc", "dddddddddddddddddddddd"]]})");
  std::string text = ZORHostFormatJson(document, 60);
  EXPECT_EQ(document, ZORHostJson::parse(text));
  EXPECT_NE(std::string::npos, text.find("\"a\": [1, 2, 3],\n"));
  EXPECT_NE(std::string::npos, text.find("\"b\": {\"c\": \"x\"},\n"));
  EXPECT_NE(std::string::npos, text.find("\"d\": [],\n"));
  // Too long for one line: one entry per line, each of them short enough.
  EXPECT_NE(std::string::npos,
            text.find("\"long\": [\n    [\"aaaaaaaaaaaaaaaaaaaa\", \"bbbbbbbbbbbbbbbbbbbbbbbb\"],\n"));
  EXPECT_EQ('\n', text.back());
}

}  // namespace
