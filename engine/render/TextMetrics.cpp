#include "engine/render/TextMetrics.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace engine {
namespace {

bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
         (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

float TextMetrics::Advance(char32_t cp) { return IsWide(cp) ? kWideAdvance : kNarrowAdvance; }

float TextMetrics::LineWidth(std::string_view line, float fontSize) {
  std::u16string u = Strings::ToUtf16(StripRichText(line));
  float em = 0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    char32_t cp = u[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size()) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    }
    if (cp == '\n' || cp == '\r') continue;
    em += Advance(cp);
  }
  return em * fontSize;
}

Vector2 TextMetrics::Measure(std::string_view text, float fontSize) {
  float widest = 0;
  int lines = 0;
  for (const std::string& line : Strings::Split(text, '\n')) {
    widest = std::max(widest, LineWidth(line, fontSize));
    ++lines;
  }
  return {widest, lines * kLineHeight * fontSize};
}

std::string TextMetrics::StripRichText(std::string_view text) {
  // Only well-formed tags of the rich-text kind are dropped; a lone '<' stays.
  static constexpr std::string_view kTags[] = {"b",    "i",   "u",   "s",    "color", "size",
                                               "link", "sup", "sub", "mark", "font",  "material"};
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      auto close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        std::string_view name = tag.substr(0, tag.find_first_of("= "));
        if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace engine
