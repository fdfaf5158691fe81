#include "engine/frontend/SvgPicture.h"

#include <gtest/gtest.h>

#include <string>

using engine::SvgPicture;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A drawing comes out at the size it declares, in its own colours.
TEST(SvgPicture, DrawsAtItsSizeInItsColours) {
  const std::string svg =
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" "
      "height=\"20\"><rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
      "<rect x=\"20\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0000ff\"/></svg>";
  ASSERT_TRUE(SvgPicture::IsSvg(Bytes(svg)));
  std::string why;
  auto picture = SvgPicture::Decode(Bytes(svg), &why);
  ASSERT_TRUE(picture) << why;
  EXPECT_EQ(picture->width, 40);
  EXPECT_EQ(picture->height, 20);
  auto at = [&](int x, int y) { return &picture->rgba[(y * picture->width + x) * 4]; };
  EXPECT_EQ(at(10, 10)[0], 255);  // red on the left
  EXPECT_EQ(at(10, 10)[2], 0);
  EXPECT_EQ(at(30, 10)[0], 0);  // blue on the right
  EXPECT_EQ(at(30, 10)[2], 255);
  EXPECT_EQ(at(30, 10)[3], 255);
}

TEST(SvgPicture, NotADrawingIsRefusedWithAReason) {
  // Refused before SDL2_image sees them (its reader keeps a little of what it
  // parsed of a malformed drawing, which the leak checker would report).
  for (const std::string& bad : {std::string(), std::string("hello"), std::string("<sv g>")}) {
    std::string why;
    EXPECT_FALSE(SvgPicture::Decode(Bytes(bad), &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

}  // namespace
