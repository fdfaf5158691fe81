#include "engine/render/TextureData.h"

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using engine::TextureData;
using engine::testing::TestImages;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(TextureData, DecodesPngExactlyAndJpegToTheRightSize) {
  auto pixels = TestImages::Checker(5, 3);
  auto png = TextureData::Decode(Bytes(TestImages::Png(5, 3, pixels)));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 5);
  EXPECT_EQ(png->height, 3);
  EXPECT_EQ(png->rgba, pixels);

  // Lossy and without alpha: the size holds, and every pixel reads opaque.
  auto jpeg = TextureData::Decode(Bytes(TestImages::Jpeg(5, 3, pixels)));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 5);
  EXPECT_EQ(jpeg->height, 3);
  ASSERT_EQ(jpeg->rgba.size(), 5u * 3 * 4);
  for (std::size_t i = 3; i < jpeg->rgba.size(); i += 4) EXPECT_EQ(jpeg->rgba[i], 255);
}

TEST(TextureData, RefusesWhatIsNotASoundPngOrJpeg) {
  std::string png = TestImages::Png(4, 4, TestImages::Checker(4, 4));
  std::string wide = TestImages::Png(TextureData::MaxDimension + 1, 1,
                                     TestImages::Checker(TextureData::MaxDimension + 1, 1));
  struct Case {
    std::string name, bytes, reason;
  };
  for (const auto& c : std::vector<Case>{
           {"empty", "", "not a PNG or JPEG image"},
           {"gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG image"},
           {"text", "<html>503</html>", "not a PNG or JPEG image"},
           {"truncated png", png.substr(0, 40), "PNG decode failed"},
           {"bare jpeg marker", "\xFF\xD8\xFF\xE0", "JPEG decode failed"},
           {"too wide", wide, "PNG decode failed"},
       }) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(TextureData::Decode(Bytes(c.bytes), &why));
    EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
  }
}

}  // namespace
