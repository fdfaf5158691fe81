#pragma once
// A texture made at run time (a downloaded picture, a generated mask) or
// named by a texture descriptor; pixels are optional, headless code rarely
// needs them.
//
//   auto tex = engine::Texture2D::Create(w, h, std::move(rgba), "avatar");
//   auto sprite = engine::Sprite::Create(tex, {0, 0, float(w), float(h)}, {0.5f, 0.5f}, 100);
//   auto atlas = engine::Texture2D::Load("ui/atlas");   // null, and an error logged, when missing
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D {
 public:
  // Sizes below 1 are logged and made 1.
  Texture2D(int width, int height, std::string name = {});

  // `rgba` holds width * height * 4 bytes, top row first; other sizes are
  // logged and the texture has no pixels.
  static std::shared_ptr<Texture2D> Create(int width, int height, std::vector<std::uint8_t> rgba,
                                           std::string name = {});
  static std::shared_ptr<Texture2D> Load(std::string_view path);

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasPixels() const { return !pixels_.empty(); }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  bool SetPixels32(std::vector<std::uint8_t> rgba);

  std::string name;
  std::string image;  // the picture file a descriptor names, for a front end to load

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
