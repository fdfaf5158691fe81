#pragma once
// The deterministic text-measure model shared by UI text labels and world
// text meshes, so fitting is the same on every machine and testable:
// each code point advances 0.5 em, East Asian wide ones 1 em; a line is
// 1.2 em high; rich-text tags (<b>, <color=...>, <link="x">...) take no room.
//
//   float w = engine::TextMetrics::LineWidth("Hello", 40);   // 5 * 0.5 * 40 = 100
//   engine::Vector2 size = engine::TextMetrics::Measure("a\nbb", 10);  // {10, 24}
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class TextMetrics {
 public:
  static constexpr float kNarrowAdvance = 0.5f;
  static constexpr float kWideAdvance = 1.0f;
  static constexpr float kLineHeight = 1.2f;

  static float Advance(char32_t codePoint);  // in em
  static float LineWidth(std::string_view line, float fontSize);
  // Widest line by the number of lines times the line height.
  static Vector2 Measure(std::string_view text, float fontSize);
  static std::string StripRichText(std::string_view text);
};

}  // namespace engine
