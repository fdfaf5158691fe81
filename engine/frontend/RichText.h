#pragma once
// Styles of rich text (<b>, <i>, <color=...>, <link=...>) for drawing: the
// text layout gives each line's visible characters, this gives them their
// runs of colour, weight, slant and link underline.
//
//   engine::RichText styled("Tap <color=#ff0000>here</color>", true, engine::Color::white());
//   for (const auto& line : layout.lines) Draw(styled.NextLine(line.text));
//   engine::Color red = *engine::RichText::ParseColor("red");
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frontend/DrawList.h"

namespace engine {

class RichText {
 public:
  // `rich` false: tags are text. Untagged text takes `base`.
  RichText(std::string_view text, bool rich, Color base);

  // The runs for the next line the layout shows, in order. Lines must come
  // in layout order; spaces and line breaks the layout dropped are skipped.
  std::vector<TextRun> NextLine(std::string_view lineText);
  // Back to the first line, to draw the same text again (a shadow's copy).
  void Rewind() { cursor_ = 0; }

  // "#rgb", "#rrggbb", "#rrggbbaa" or a colour name; empty when unknown.
  static std::optional<Color> ParseColor(std::string_view value);

 private:
  struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    bool link = false;
  };

  std::string visible_;       // the text without tags
  std::vector<Style> style_;  // one per byte of visible_
  std::size_t cursor_ = 0;
  Color base_;
};

}  // namespace engine
