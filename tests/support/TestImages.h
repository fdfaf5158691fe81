#pragma once
// Small images encoded at test time (stb_image_write), for decoder and download tests.
//
//   auto pixels = engine::testing::TestImages::Checker(4, 2);     // RGBA
//   std::string png = engine::testing::TestImages::Png(4, 2, pixels);
//   server.Script("/pic.png", {.body = png, .contentType = "image/png"});
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

class TestImages {
 public:
  // Alternating opaque red and half-transparent blue, row by row.
  static std::vector<std::uint8_t> Checker(int width, int height);
  static std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba);
  static std::string Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine::testing
