/*
 * Covers the codec in both directions, then the inputs Decode must turn down.
 */
#include "engine/util/Base64.h"

#include <gtest/gtest.h>

using engine::Base64;

TEST(Base64, Rfc4648VectorsBothWays) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Base64::Encode(plain), encoded);
    EXPECT_EQ(Base64::Decode(encoded), plain);
  }
}

TEST(Base64, EveryByteRoundTrips) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  // These lengths reach each padding case: 1 and 256 end in two '=', 2 in one, 3 and 255 in none.
  for (std::size_t length : {1u, 2u, 3u, 255u, 256u}) {
    std::string part = bytes.substr(0, length);
    EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << length;
  }
}

TEST(Base64, RejectsMalformedInput) {
  // Different checks stop these: "Zm9" fails on length, "Z===" on an '=' left before the padding,
  // "Zm9v!A==" only inside OpenSSL.
  for (const char* bad : {"Zm9", "Zm=v", "Z===", "=Zm9", "Zm9v!A==", "Zm9vYg=a", "Zm 9v"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Base64::Decode(bad), std::nullopt);
  }
  EXPECT_EQ(Base64::Decode("  Zm9v\r\n"), "foo");
}
