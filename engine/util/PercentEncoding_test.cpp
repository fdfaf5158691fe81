/*
 * Checks encoding and decoding against each other on fixed pairs, then the form variant and
 * malformed input.
 */
#include "engine/util/PercentEncoding.h"

#include <gtest/gtest.h>

using engine::PercentEncoding;

TEST(PercentEncoding, KeepsUnreservedAndEscapesEverythingElse) {
  // The plain side is a std::string so that it can hold a NUL; the encoded side never contains
  // one.
  const std::pair<std::string, const char*> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {" ", "%20"},
      {"!*'();:@&=+$,/?#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%23%5B%5D"},
      {"%", "%25"},
      {"ü", "%C3%BC"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {"😀", "%F0%9F%98%80"},
      {std::string("a\0b", 3), "a%00b"},
  };
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(PercentEncoding::Encode(plain), encoded);
    EXPECT_EQ(PercentEncoding::Decode(encoded), plain);
  }
}

TEST(PercentEncoding, FormVariantUsesPlusForSpace) {
  EXPECT_EQ(PercentEncoding::EncodeForm("a b+c&d=é"), "a+b%2Bc%26d%3D%C3%A9");
  EXPECT_EQ(PercentEncoding::DecodeForm("a+b%2Bc%26d%3D%C3%A9"), "a b+c&d=é");
  // Outside forms a plus is a plus.
  EXPECT_EQ(PercentEncoding::Decode("a+b"), "a+b");
}

TEST(PercentEncoding, DecodeKeepsMalformedEscapes) {
  // "%zz" has no hex digits and the last percent sign nothing after it, so both stay, while "%4a"
  // between them still decodes to J.
  EXPECT_EQ(PercentEncoding::Decode("%zz%4a%"), "%zzJ%");
}
