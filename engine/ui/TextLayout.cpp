#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/render/TextMetrics.h"

namespace engine::ui {
namespace {

constexpr float kEpsilon = 1e-3f;

struct Glyph {
  std::string utf8;
  float advance;  // em
  int link;       // index into the link ids, -1 outside links
  bool space;
  bool newline;
};

struct Parsed {
  std::vector<Glyph> glyphs;
  std::vector<std::string> linkIds;
};

// One code point from UTF-8; malformed bytes read as U+FFFD, one byte at a time.
char32_t Decode(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b;
  }
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = byte(i + k);
    if ((c >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

std::string LinkId(std::string_view tag) {
  // <link="id">, <link='id'> or <link=id>
  auto eq = tag.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view v = tag.substr(eq + 1, tag.size() - eq - 2);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

Parsed Parse(std::string_view text, bool rich) {
  Parsed p;
  std::vector<int> open;  // nested links: the innermost wins
  std::size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      auto close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i, close - i + 1);
        // A tag is whatever the shared measure model gives no room.
        if (TextMetrics::StripRichText(tag).empty()) {
          if (tag.starts_with("<link")) {
            p.linkIds.push_back(LinkId(tag));
            open.push_back(static_cast<int>(p.linkIds.size()) - 1);
          } else if (tag.starts_with("</link") && !open.empty()) {
            open.pop_back();
          }
          i = close + 1;
          continue;
        }
      }
    }
    std::size_t start = i;
    char32_t cp = Decode(text, i);
    if (cp == '\r') continue;
    Glyph g{std::string(text.substr(start, i - start)), 0, open.empty() ? -1 : open.back(),
            cp == ' ', cp == '\n'};
    if (!g.newline) g.advance = TextMetrics::Advance(cp);
    p.glyphs.push_back(std::move(g));
  }
  return p;
}

struct RawLine {
  std::vector<int> glyphs;
  float width = 0;  // em
};

float Width(const Parsed& p, const std::vector<int>& idx, std::size_t from, std::size_t to) {
  float w = 0;
  for (std::size_t k = from; k < to; ++k) w += p.glyphs[idx[k]].advance;
  return w;
}

std::vector<RawLine> BreakLines(const Parsed& p, float maxWidthEm, bool wrap, bool& splitWord) {
  std::vector<RawLine> lines(1);
  splitWord = false;
  for (int gi = 0; gi < static_cast<int>(p.glyphs.size()); ++gi) {
    const Glyph& g = p.glyphs[gi];
    if (g.newline) {
      lines.emplace_back();
      continue;
    }
    RawLine* line = &lines.back();
    if (wrap && !g.space && !line->glyphs.empty() &&
        line->width + g.advance > maxWidthEm + kEpsilon) {
      // Break after the last space, carrying the word begun so far.
      std::size_t cut = line->glyphs.size();
      while (cut > 0 && !p.glyphs[line->glyphs[cut - 1]].space) --cut;
      std::size_t keep = cut;
      while (keep > 0 && p.glyphs[line->glyphs[keep - 1]].space) --keep;
      RawLine next;
      if (keep > 0) {
        next.glyphs.assign(line->glyphs.begin() + cut, line->glyphs.end());
        line->glyphs.resize(keep);
      } else {
        splitWord = true;  // one word wider than the rect
      }
      line->width = Width(p, line->glyphs, 0, line->glyphs.size());
      next.width = Width(p, next.glyphs, 0, next.glyphs.size());
      if (!next.glyphs.empty() && next.width + g.advance > maxWidthEm + kEpsilon) {
        splitWord = true;
        lines.push_back(std::move(next));
        next = RawLine{};
      }
      lines.push_back(std::move(next));
      line = &lines.back();
    }
    line->glyphs.push_back(gi);
    line->width += g.advance;
  }
  return lines;
}

}  // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextLayoutSettings& s) {
  TextLayoutResult out;
  Parsed parsed = Parse(text, s.richText);
  const float size = s.fontSize;
  const float lineHeight = TextMetrics::kLineHeight * size * s.lineSpacing;
  float maxWidthEm = size > 0 ? s.rect.width / size : std::numeric_limits<float>::infinity();
  bool splitWord = false;
  std::vector<RawLine> lines = BreakLines(parsed, maxWidthEm, s.wrap, splitWord);

  float widest = 0;
  for (auto& l : lines) widest = std::max(widest, l.width * size);
  out.size = {widest, lines.size() * lineHeight};
  out.fits =
      !splitWord && widest <= s.rect.width + kEpsilon && out.size.y <= s.rect.height + kEpsilon;

  std::size_t shown = lines.size();
  if (s.truncate && lineHeight > 0)
    shown = std::min(shown, static_cast<std::size_t>((s.rect.height + kEpsilon) / lineHeight));
  float blockHeight = shown * lineHeight;
  float top = s.rect.yMax() - (s.rect.height - blockHeight) * VerticalAlignment(s.alignment);

  out.links.resize(parsed.linkIds.size());
  for (std::size_t k = 0; k < parsed.linkIds.size(); ++k) out.links[k].id = parsed.linkIds[k];
  for (std::size_t li = 0; li < shown; ++li) {
    const RawLine& raw = lines[li];
    float width = raw.width * size;
    float x = s.rect.xMin() + (s.rect.width - width) * HorizontalAlignment(s.alignment);
    float lineTop = top - li * lineHeight;
    TextLine line{{}, {x, lineTop - lineHeight, width, lineHeight}};
    int runLink = -1;
    for (int gi : raw.glyphs) {
      const Glyph& g = parsed.glyphs[gi];
      line.text += g.utf8;
      float w = g.advance * size;
      if (g.link >= 0) {
        auto& boxes = out.links[g.link].boxes;
        if (runLink == g.link)
          boxes.back().width += w;
        else
          boxes.push_back({x, lineTop - lineHeight, w, lineHeight});
      }
      runLink = g.link;
      x += w;
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

int TextLayout::BestFitSize(std::string_view text, TextLayoutSettings s, int minSize, int maxSize) {
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  for (int size = maxSize; size > minSize; --size) {
    s.fontSize = static_cast<float>(size);
    if (Build(text, s).fits) return size;
  }
  return minSize;
}

}  // namespace engine::ui
