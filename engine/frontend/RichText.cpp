/*
 * Turns tagged text into two parallel arrays, the visible bytes and a style for each byte, then
 * cuts laid-out lines back into runs of equal style. The constructor keeps a stack of styles: an
 * opening tag pushes a changed copy and a closing tag pops it. NextLine matches each line against
 * the visible bytes at a cursor that only it moves forward, so a second pass over the same text
 * needs Rewind first.
 */
#include "engine/frontend/RichText.h"

#include <utility>

#include "engine/core/Strings.h"
#include "engine/render/TextMetrics.h"

namespace engine {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::size_t npos = std::string_view::npos;

// Whether the '<' at `at` opens a tag of a known name, read from the few
// bytes after it. Asking this first keeps a text of many '<' linear: only a
// known name pays the search for its '>', and then the whole tag is consumed.
bool NamesTag(std::string_view text, std::size_t at) {
  constexpr std::size_t kLongestBody = 9;  // "/material"
  // One byte more than the longest body, so the character that ends the name fits too. For
  // "<color=red>" the name read is "color", and TagAt is asked about "<color>".
  std::string_view head = text.substr(at + 1, kLongestBody + 1);
  std::size_t end = head.find_first_of("= >");
  if (end == npos) return false;
  return TextMetrics::TagAt("<" + std::string(head.substr(0, end)) + ">", 0).has_value();
}

}  // namespace

RichText::RichText(std::string_view text, bool rich, Color base) : base_(base) {
  // The bottom entry is the base style and is not popped, so stack.back() is valid for all of the
  // text.
  std::vector<Style> stack{{base, false, false, false}};
  std::size_t i = 0;
  std::size_t close = 0;  // the first '>' at or after i, or npos
  bool closeFound = false;
  while (i < text.size()) {
    // Search again only once the last '>' found lies behind i. An npos result stays, because no
    // later '<' could find one either.
    if (rich && text[i] == '<' && (!closeFound || (close != npos && close < i))) {
      close = text.find('>', i);
      closeFound = true;
    }
    if (rich && text[i] == '<' && close != npos && NamesTag(text, i))
      if (auto tag = TextMetrics::TagAt(text.substr(0, close + 1), i)) {
        std::string_view name = tag->name;
        bool known =
            name == "b" || name == "i" || name == "color" || name == "link" || name == "size";
        if (known && tag->closing) {
          // The top style goes whatever name the closing tag bears: in "<b>a</size>b" the last b
          // is plain.
          if (stack.size() > 1) stack.pop_back();
        } else if (known) {
          Style s = stack.back();
          if (name == "b") s.bold = true;
          if (name == "i") s.italic = true;
          if (name == "link") s.link = true;
          if (name == "color")
            if (auto c = ParseColor(tag->value)) s.color = {c->r, c->g, c->b, c->a * base.a};
          // Pushed even when nothing changed, as for size or an unknown colour, so that the
          // closing tag has its own entry to pop.
          stack.push_back(s);
        }
        i = tag->end;
        continue;
      }
    if (text[i] != '\r') {
      visible_.push_back(text[i]);
      style_.push_back(stack.back());
    }
    ++i;
  }
}

std::vector<TextRun> RichText::NextLine(std::string_view line) {
  // The match is tried before each skip, so leading spaces that the layout kept are not lost. An
  // empty line matches at once and leaves the cursor where it is.
  while (cursor_ < visible_.size() &&
         std::string_view(visible_).substr(cursor_, line.size()) != line &&
         (visible_[cursor_] == ' ' || visible_[cursor_] == '\n'))
    ++cursor_;
  std::vector<TextRun> runs;
  if (std::string_view(visible_).substr(cursor_, line.size()) != line) {
    // Not where the layout says: draw it plain rather than misstyled.
    if (!line.empty()) runs.push_back({std::string(line), base_});
    return runs;
  }
  for (std::size_t k = 0; k < line.size(); ++k) {
    const Style& s = style_[cursor_ + k];
    TextRun r{{}, s.color, s.bold, s.italic, s.link};
    if (runs.empty() || runs.back().color != r.color || runs.back().bold != r.bold ||
        runs.back().italic != r.italic || runs.back().underline != r.underline)
      runs.push_back(std::move(r));
    runs.back().text.push_back(line[k]);
  }
  cursor_ += line.size();
  return runs;
}

std::optional<Color> RichText::ParseColor(std::string_view v) {
  if (v.starts_with('#')) {
    std::string_view h = v.substr(1);
    std::vector<int> d;
    for (char c : h) {
      int x = Hex(c);
      if (x < 0) return std::nullopt;
      d.push_back(x);
    }
    // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, so 128 / 255.
    auto pair = [&](int k) { return (d[k] * 16 + d[k + 1]) / 255.0f; };
    // Dividing one digit by 15 equals doubling it: 8 / 15 is the same as 0x88 / 255.
    if (d.size() == 3 || d.size() == 4) {
      float a = d.size() == 4 ? d[3] / 15.0f : 1;
      return Color{d[0] / 15.0f, d[1] / 15.0f, d[2] / 15.0f, a};
    }
    if (d.size() == 6 || d.size() == 8)
      return Color{pair(0), pair(2), pair(4), d.size() == 8 ? pair(6) : 1};
    return std::nullopt;
  }
  static const std::pair<const char*, Color> kNames[] = {
      {"aqua", {0, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"brown", {0.647f, 0.165f, 0.165f, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"darkblue", {0, 0, 0.627f, 1}},
      {"fuchsia", {1, 0, 1, 1}},
      {"green", {0, 0.502f, 0, 1}},
      {"grey", {0.502f, 0.502f, 0.502f, 1}},
      {"gray", {0.502f, 0.502f, 0.502f, 1}},
      {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
      {"lime", {0, 1, 0, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"maroon", {0.502f, 0, 0, 1}},
      {"navy", {0, 0, 0.502f, 1}},
      {"olive", {0.502f, 0.502f, 0, 1}},
      {"orange", {1, 0.647f, 0, 1}},
      {"purple", {0.502f, 0, 0.502f, 1}},
      {"red", {1, 0, 0, 1}},
      {"silver", {0.753f, 0.753f, 0.753f, 1}},
      {"teal", {0, 0.502f, 0.502f, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 0.922f, 0.016f, 1}},
  };
  // The table is compared with the lowered name, so its entries must be lower case.
  std::string name = Strings::ToLowerInvariant(v);
  for (auto& [n, c] : kNames)
    if (name == n) return c;
  return std::nullopt;
}

}  // namespace engine
