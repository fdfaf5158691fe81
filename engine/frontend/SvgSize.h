#pragma once
// The size in pixels an SVG drawing declares on its <svg> elements (width
// and height, else the viewBox), read from the text without rasterising, so
// that an oversized drawing is refused before any pixel is allocated.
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

  // The largest size any <svg> element declares (nested ones set the size
  // too). Units are 96 per inch; a percentage falls back to the viewBox.
  // Nothing, with the reason, when no <svg> element is found or a side has
  // neither a length nor a viewBox: such a drawing is as large as its shapes.
  static std::optional<SvgSize> Read(std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr);
};

}  // namespace engine
