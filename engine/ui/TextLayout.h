#pragma once
// Lays text out in a rect by the shared measure model (TextMetrics: each
// code point 0.5 em wide, East Asian wide ones 1 em, lines 1.2 em high
// times lineSpacing), so labels fit and hit-test the same on every machine.
//
//   engine::ui::TextLayoutSettings s;  s.fontSize = 40;  s.rect = rt->rect();
//   engine::ui::TextLayoutResult r = engine::ui::TextLayout::Build("Hello <link=\"a\">you</link>",
//   s); int size = engine::ui::TextLayout::BestFitSize(text, s, 10, 40);
//
// Lines break at '\n'; with wrap, also at the last break opportunity of the
// Unicode line-breaking rules before the rect's right edge (after a space,
// between ideographs, never after "《" or before "》"; the spaces at the
// break are dropped), and inside a word only when the word alone is wider
// than the rect. With truncate, lines
// below the rect's bottom are dropped. Boxes are in the rect's local space.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/Alignment.h"

namespace engine::ui {

struct TextLayoutSettings {
  float fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;  // tags (<b>, <color=..>, <link="id">...) take no room
  bool wrap = true;
  bool truncate = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Rect rect;

  friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

struct TextLine {
  std::string text;  // the visible characters, tags removed
  Rect box;
};

// One box per line the link's characters are on.
struct TextLink {
  std::string id;
  std::vector<Rect> boxes;
};

struct TextLayoutResult {
  std::vector<TextLine> lines;  // the lines shown
  std::vector<TextLink> links;
  Vector2 size;       // widest line by all lines' height, before truncation
  bool fits = false;  // nothing wider or taller than the rect, no word split
};

class TextLayout {
 public:
  static TextLayoutResult Build(std::string_view text, const TextLayoutSettings& settings);
  // The largest whole size in [minSize, maxSize] at which the text fits the
  // rect (TextLayoutResult::fits); minSize when none does.
  static int BestFitSize(std::string_view text, TextLayoutSettings settings, int minSize,
                         int maxSize);
};

}  // namespace engine::ui
