// The page's base64 stream: the vectors of RFC 4648, whatever the pieces the
// bytes come in, and lines of 76 characters.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "outputs/page/ZORHostBase64.h"

namespace {

// Byte strings paired with their expected text go through one helper, which feeds them to the
// stream in pieces of a chosen size, finishes it and returns what it wrote; a separate test uses
// the same helper to check where lines break.
struct ZORBase64Case {
  std::string Bytes;
  std::string Text;
};

class ZORHostBase64Test : public ::testing::TestWithParam<ZORBase64Case> {};

std::string Encoded(const std::string& iBytes, std::size_t iPiece) {
  std::ostringstream out;
  ZORHostBase64Stream base64(out);
  // Empty input makes no write, so that case rests on Finish alone.
  for (std::size_t start = 0; start < iBytes.size(); start += iPiece)
    base64.write(iBytes.data() + start, static_cast<std::streamsize>(std::min(iPiece, iBytes.size() - start)));
  base64.Finish();
  return out.str();
}

TEST_P(ZORHostBase64Test, GivesTheRfcTextInOneWriteOrByteByByte) {
  EXPECT_EQ(GetParam().Text, Encoded(GetParam().Bytes, 1000));
  EXPECT_EQ(GetParam().Text, Encoded(GetParam().Bytes, 1));
}

// The last case gives its length because a string built from the bare literal would end at the
// leading zero byte.
INSTANTIATE_TEST_SUITE_P(Rfc4648, ZORHostBase64Test,
                         ::testing::Values(ZORBase64Case{"", ""}, ZORBase64Case{"f", "Zg=="},
                                           ZORBase64Case{"fo", "Zm8="}, ZORBase64Case{"foo", "Zm9v"},
                                           ZORBase64Case{"foob", "Zm9vYg=="}, ZORBase64Case{"fooba", "Zm9vYmE="},
                                           ZORBase64Case{"foobar", "Zm9vYmFy"},
                                           ZORBase64Case{std::string("\0\xff\xfe", 3), "AP/+"}));

TEST(ZORHostBase64LinesTest, BreaksAfterEach76Characters) {
  std::string text = Encoded(std::string(120, 'x'), 7);
  // 120 bytes are 40 groups of 3, so 160 characters, plus breaks at offsets 76 and 76 + 1 + 76 =
  // 153.
  ASSERT_EQ(160u + 2u, text.size());
  EXPECT_EQ('\n', text[76]);
  EXPECT_EQ('\n', text[153]);
  EXPECT_EQ(std::string::npos, text.find('\n', 154));
}

}  // namespace
