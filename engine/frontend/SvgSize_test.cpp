#include "engine/frontend/SvgSize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frontend/SvgPicture.h"

using engine::SvgPicture;
using engine::SvgSize;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(SvgSize, ReadsTheSizeTheSvgElementsDeclare) {
  struct Case {
    std::string svg;
    double width, height;
  };
  const Case cases[] = {
      {R"(<svg width="70" height="90"/>)", 70, 90},
      {R"(<?xml version="1.0"?><svg xmlns="x" width='1in' height="72pt"></svg>)", 96, 96},
      {R"(<svg width="100%" height="50" viewBox="0,0 300 200"/>)", 300, 50},
      {R"(<svg viewBox="-5 -5 40 30"></svg>)", 40, 30},
      {R"(<svg width="4e4" height="+10px"/>)", 40000, 10},
      {R"(<!-- <svg width="1" height="1"> --><svg width="20" height="30"/>)", 20, 30},
      // A later element's size replaces the one before; none is read in defs.
      {R"(<svg width="10" height="10"><svg width="5000" height="2"/></svg>)", 5000, 2},
      {R"(<svg width="10" height="10"><defs><svg width="99999" height="9"/></defs></svg>)", 10, 10},
      // "<defs/>" is no defs element to the rasteriser; "<defs />" ends where it starts.
      {R"(<svg width="10" height="10"><defs/><svg width="20" height="30"/></svg>)", 20, 30},
      {R"(<svg width="10" height="10"><defs /><svg width="20" height="30"/></svg>)", 20, 30},
      {std::string("<svg width=\"10\" height=\"10\">\0<svg width=\"99999\" height=\"9\">", 59), 10, 10},
  };
  for (const Case& c : cases) {
    std::string why;
    auto size = SvgSize::Read(Bytes(c.svg), &why);
    ASSERT_TRUE(size) << c.svg << ": " << why;
    EXPECT_DOUBLE_EQ(size->width, c.width) << c.svg;
    EXPECT_DOUBLE_EQ(size->height, c.height) << c.svg;
  }
}

// No size, or one not above zero: the rasteriser would keep what it parsed.
TEST(SvgSize, ADrawingWithoutAPositiveSizeHasNone) {
  for (const std::string& svg : std::vector<std::string>{R"(<svg><rect width="9" height="9"/></svg>)",
                                R"(<svg width="10"/>)", R"(<svg width="50%" height="5"/>)",
                                R"(<svg width="nan" height="5"/>)", "<svgx width=\"1\"/>",
                                R"(<svg width="-5" height="5"/>)", R"(<svg width="2em" height="5"/>)", R"(<svg viewBox="0 0 -4 4"/>)",
                                R"(<svg width="10" height="10"><defs /><svg width="0" height="0"/></svg>)",
                                std::string("<svg xmlns=\"a\0\" width=\"5\" height=\"5\">", 37)}) {
    std::string why;
    EXPECT_FALSE(SvgSize::Read(Bytes(svg), &why)) << svg;
    EXPECT_FALSE(why.empty()) << svg;
  }
}

// The rasteriser reads at most 127 attributes of an element: a size in the
// 127th counts (here a height of 0), one in the 128th does not.
TEST(SvgSize, AnElementsAttributesCountUpToTheRasterisersLimit) {
  auto svg = [](int fillers, const char* last) {
    std::string text = R"(<svg width="100" height="100")";
    for (int i = 0; i < fillers; ++i) text += " a=\"1\"";
    return text + " " + last + ">";
  };
  std::string why;
  EXPECT_FALSE(SvgSize::Read(Bytes(svg(124, R"(height=".em")")), &why));
  auto size = SvgSize::Read(Bytes(svg(125, R"(height=".em")")), &why);
  ASSERT_TRUE(size) << why;
  EXPECT_DOUBLE_EQ(size->height, 100);
}

// Refused from the text alone (the reason names the limit), so no 6.4 GB
// picture is ever allocated.
TEST(SvgPicture, AnOversizedDrawingIsRefusedBeforeRasterising) {
  for (const std::string svg :
       {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40000" height="40000"><rect width="9" height="9"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16000 16000"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><svg height="100in" width="1"/></svg>)"}) {
    std::string why;
    EXPECT_FALSE(SvgPicture::Decode(Bytes(svg), &why)) << svg;
    EXPECT_NE(why.find("more than 8192"), std::string::npos) << why;
  }
}

}  // namespace
