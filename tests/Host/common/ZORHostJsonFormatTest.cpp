// The host's JSON text: short values stay on one line and a container too
// long for its line takes one entry a line; a document written as its
// values come (ZORHostJsonStream), or as nodes whose entries are made when
// asked (ZORHostJsonNode), reads exactly as the same document formatted
// whole, whether a container fits its line or not, also when its
// members are written by two streams, and the text parses back to the
// document.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>

#include "common/ZORHostJsonFormat.h"
#include "common/ZORHostJsonNode.h"
#include "common/ZORHostJsonStream.h"

namespace {

// The events of a document, into a stream.
void Stream(const ZORHostJson& iValue, ZORHostJsonStream& ioStream) {
  if (iValue.is_object()) {
    ioStream.BeginObject();
    for (auto field = iValue.begin(); field != iValue.end(); ++field) {
      ioStream.Key(field.key());
      Stream(field.value(), ioStream);
    }
    ioStream.End();
  } else if (iValue.is_array()) {
    ioStream.BeginArray();
    for (const ZORHostJson& entry : iValue) Stream(entry, ioStream);
    ioStream.End();
  } else if (iValue.is_string()) {
    ioStream.String(iValue.get_ref<const std::string&>());
  } else if (iValue.is_boolean()) {
    ioStream.Bool(iValue.get<bool>());
  } else if (iValue.is_number_unsigned()) {
    ioStream.Number(iValue.get<std::uint64_t>());
  } else if (iValue.is_number_integer()) {
    ioStream.Number(iValue.get<std::int64_t>());
  } else if (iValue.is_null()) {
    ioStream.Null();
  } else {
    ioStream.Raw(iValue.dump());
  }
}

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

std::string Streamed(const ZORHostJson& iDocument, int iLineWidth) {
  std::string text;
  ZORHostJsonStream stream([&text](std::string_view iText) { text += iText; }, iLineWidth);
  Stream(iDocument, stream);
  stream.Finish();
  return text;
}

// A document of random shape: containers nested up to iDepth, short and
// long texts, some of them escaped or not UTF-8, so that every container
// length falls now just under, now just over its line's room.
ZORHostJson RandomValue(std::mt19937& ioRandom, int iDepth) {
  std::uniform_int_distribution<int> kind(0, iDepth > 0 ? 9 : 4);
  switch (kind(ioRandom)) {
    case 0:
      return nullptr;
    case 1:
      return std::uniform_int_distribution<int>(0, 1)(ioRandom) == 1;
    case 2:
      return std::uniform_int_distribution<std::int64_t>(-100000, 100000)(ioRandom);
    case 3:
    case 4: {
      static const std::string _Pieces[] = {"a", "Bolt", "\"", "\\", "\x1b", "\u87ba", "\xff", " ", "long text "};
      std::string text;
      for (int piece = std::uniform_int_distribution<int>(0, 6)(ioRandom); piece > 0; --piece)
        text += _Pieces[std::uniform_int_distribution<std::size_t>(0, 8)(ioRandom)];
      return text;
    }
    case 5:
    case 6:
    case 7: {
      ZORHostJson array = ZORHostJson::array();
      for (int entry = std::uniform_int_distribution<int>(0, 6)(ioRandom); entry > 0; --entry)
        array.push_back(RandomValue(ioRandom, iDepth - 1));
      return array;
    }
    default: {
      ZORHostJson object = ZORHostJson::object();
      for (int field = std::uniform_int_distribution<int>(0, 5)(ioRandom); field > 0; --field)
        object["k" + std::to_string(field) + std::string(static_cast<std::size_t>(field % 3), 'x')] =
            RandomValue(ioRandom, iDepth - 1);
      return object;
    }
  }
}

TEST(ZORHostJsonStreamTest, RandomDocumentsReadAsFormattedWholeAtEveryWidth) {
  std::mt19937 random(20240611);
  for (int document = 0; document < 400; ++document) {
    ZORHostJson value = RandomValue(random, 5);
    for (int width : {0, 8, 20, 40, 80, 120}) {
      SCOPED_TRACE("document " + std::to_string(document) + ", width " + std::to_string(width) + ": " +
                   value.dump(-1, ' ', false, ZORHostJson::error_handler_t::replace));
      ASSERT_EQ(ZORHostFormatJson(value, width), Streamed(value, width));
    }
  }
}

// A document written in two pieces: the first stream its first members and
// an array left open, the second the members after them, as a writer
// writes the members that come after a list still being made.
TEST(ZORHostJsonStreamTest, MembersOfAnObjectContinuedElsewhereReadAsTheWholeDocument) {
  ZORHostJson document = ZORHostJson::parse(R"({"scene": {"name": "a rather long name for a scene", "source": "x.json"},
      "calls": [{"step": "selection", "operation": "Filter", "arguments": "3 paths", "trace": ["a", "b"]}, {"step": "x"}],
      "objects": [{"name": "Top", "depth": 0}], "notes": []})");
  std::string head, tail;
  ZORHostJsonStream first([&head](std::string_view iText) { head += iText; });
  ZORHostJsonStream second([&tail](std::string_view iText) { tail += iText; });
  // The document's top object does not fit its line: it may be broken at
  // once.
  first.BeginBrokenObject();
  first.Key("scene");
  Stream(document["scene"], first);
  first.Key("calls");
  first.BeginArray();
  Stream(document["calls"][0], first);
  // The second stream comes in while the first one's array is still open.
  second.ContinueObject(0, true);
  second.Key("objects");
  Stream(document["objects"], second);
  Stream(document["calls"][1], first);
  first.End();
  first.Flush();
  second.Key("notes");
  Stream(document["notes"], second);
  second.End();
  second.Finish();
  EXPECT_EQ(ZORHostFormatJson(document), head + tail);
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
  EXPECT_EQ(whole, Streamed(document, GetParam().LineWidth));
  std::ostringstream nodes;
  ZORHostWriteJson(AsNodes(document), nodes, GetParam().LineWidth);
  EXPECT_EQ(whole, nodes.str());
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
