#pragma once
// The deterministic text-measure model shared by UI text labels and world
// text meshes, so fitting is the same on every machine and testable:
// each code point advances 0.5 em, East Asian wide ones 1 em; a line is
// 1.2 em high; rich-text tags (<b>, <color=...>, <link="x">...) take no room.
//
//   float w = engine::TextMetrics::LineWidth("Hello", 40);   // 5 * 0.5 * 40 = 100
//   engine::Vector2 size = engine::TextMetrics::Measure("a\nbb", 10);  // {10, 24}
//   auto tag = engine::TextMetrics::TagAt("<color=red>", 0);  // name "color", value "red"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class TextMetrics {
 public:
  static constexpr float kNarrowAdvance = 0.5f;
  static constexpr float kWideAdvance = 1.0f;
  static constexpr float kLineHeight = 1.2f;

  // A rich-text tag: "<name>", "</name>", "<name=value>" or "<name value...>"
  // with a name from the known set; anything else between '<' and '>' is text.
  struct Tag {
    std::string_view name;   // "color" for both "<color=red>" and "</color>"
    bool closing = false;    // "</...>"
    std::string_view value;  // after the first '=', one pair of quotes removed
    std::size_t end = 0;     // just past the '>'
  };

  static float Advance(char32_t codePoint);  // in em
  // `rich` false: tags are text and take room like any other characters.
  static float LineWidth(std::string_view line, float fontSize, bool rich = true);
  // Widest line by the number of lines times the line height.
  static Vector2 Measure(std::string_view text, float fontSize, bool rich = true);
  static std::string StripRichText(std::string_view text);
  // The tag that starts at `text[pos]`, if one does.
  static std::optional<Tag> TagAt(std::string_view text, std::size_t pos);
  // Longer "tags" are text: no rich-text tag of ours comes near it.
  static constexpr std::size_t kMaxTagLength = 512;
};

}  // namespace engine
