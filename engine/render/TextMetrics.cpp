/*
 * Estimates text size without a font: each code point gets a narrow or a wide advance in ems, and
 * a line's width is their sum times the font size. Measure splits the text at newlines and keeps
 * the widest line. LineWidth and StripRichText both ask TagAt what a tag is, so measuring and
 * stripping agree.
 */
#include "engine/render/TextMetrics.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace engine {
namespace {

// The ranges are inclusive Unicode code points, U+AC00 to U+D7A3 being the Hangul syllables;
// whatever lies outside them counts as narrow.
bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
         (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

float TextMetrics::Advance(char32_t cp) { return IsWide(cp) ? kWideAdvance : kNarrowAdvance; }

float TextMetrics::LineWidth(std::string_view line, float fontSize, bool rich) {
  float em = 0;
  // The header has no increment: a tag jumps i to its end, and otherwise NextCodePoint moves it
  // past a whole character.
  for (std::size_t i = 0; i < line.size();) {
    if (rich && line[i] == '<')
      if (auto tag = TagAt(line, i)) {
        i = tag->end;
        continue;
      }
    char32_t cp = Strings::NextCodePoint(line, i);
    // A carriage return left over from splitting at the newline adds no width.
    if (cp == '\n' || cp == '\r') continue;
    em += Advance(cp);
  }
  return em * fontSize;
}

Vector2 TextMetrics::Measure(std::string_view text, float fontSize, bool rich) {
  float widest = 0;
  int lines = 0;
  for (const std::string& line : Strings::Split(text, '\n')) {
    widest = std::max(widest, LineWidth(line, fontSize, rich));
    ++lines;
  }
  // Two lines at size 40 give 2 * 1.2 * 40 = 96.
  return {widest, lines * kLineHeight * fontSize};
}

std::string TextMetrics::StripRichText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<')
      if (auto tag = TagAt(text, i)) {
        i = tag->end;
        continue;
      }
    // Copying single bytes keeps UTF-8 intact, since '<' never occurs inside a multi-byte
    // character.
    out += text[i++];
  }
  return out;
}

std::optional<TextMetrics::Tag> TextMetrics::TagAt(std::string_view text, std::size_t pos) {
  // Only well-formed tags of the rich-text kind count; a lone '<' is text.
  static constexpr std::string_view kTags[] = {"b",    "i",   "u",   "s",    "color", "size",
                                               "link", "sup", "sub", "mark", "font",  "material"};
  if (pos >= text.size() || text[pos] != '<') return std::nullopt;
  // A tag is short: looking no further for its '>' keeps a text of many lone
  // '<' linear to read.
  auto close = text.substr(0, std::min(text.size(), pos + kMaxTagLength)).find('>', pos);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(pos + 1, close - pos - 1);
  Tag tag;
  tag.end = close + 1;
  if (auto eq = body.find('='); eq != std::string_view::npos) {
    std::string_view v = body.substr(eq + 1);
    // The size check stops a lone quote from matching itself as both opening and closing.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    tag.value = v;
  }
  tag.closing = body.starts_with('/');
  if (tag.closing) body.remove_prefix(1);
  // For color=red the name is "color"; with no '=' or space the whole body is the name.
  tag.name = body.substr(0, body.find_first_of("= "));
  // In "a < b > c" the body starts with a space, so the name is empty, matches nothing and the
  // text stays text.
  if (std::find(std::begin(kTags), std::end(kTags), tag.name) == std::end(kTags))
    return std::nullopt;
  return tag;
}

}  // namespace engine
