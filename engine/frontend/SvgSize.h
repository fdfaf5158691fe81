#pragma once
// The size in pixels an SVG drawing declares, read from its text the way the
// rasteriser (SDL2_image's) reads it, so that a drawing is refused before
// any pixel is allocated: one too large for a picture, and one whose size
// comes out zero or negative, which that rasteriser refuses only after
// parsing, and then keeps what it parsed.
//
//   std::string why;
//   auto size = engine::SvgSize::Read(bytes, &why);
//   if (!size || size->width > limit) Refuse(why);
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct SvgSize {
  double width = 0;
  double height = 0;

  // The text ends at its first NUL byte. Each <svg> element's width, height
  // and viewBox replace the ones before (nested elements too); a side
  // without a length takes the viewBox's. Lengths are 96 per inch and a
  // percentage counts as none. Nothing, with the reason, for a side that
  // declares no size (it would be as large as the shapes), one in em or ex,
  // or a size that is not above zero.
  static std::optional<SvgSize> Read(std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr);
};

}  // namespace engine
