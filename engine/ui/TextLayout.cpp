/*
 * Turns a string into placed lines and link boxes. Parse strips tags and makes one glyph per code
 * point, MarkBreaks notes where lines may end, BreakLines groups glyph indices into lines, and
 * Build scales and aligns these in the rect. Widths stay in ems until Build multiplies them by the
 * font size, and y grows upward, so lines run down from the top. BestFitSize repeats Build at
 * falling sizes until the result fits.
 */
#include "engine/ui/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <limits>
#include <mutex>

#include "engine/core/Strings.h"
#include "engine/render/TextMetrics.h"

namespace engine::ui {
namespace {

// Slack for rounding in summed widths, so a line that exactly fills the rect still fits.
constexpr float kEpsilon = 1e-3f;

struct Glyph {
  std::string utf8;
  float advance;  // em
  int link;       // index into the link ids, -1 outside links
  bool space;
  bool newline;
  char32_t codePoint;
  bool breakAfter = false;  // a line may end after this glyph (Unicode line breaking)
};

struct Parsed {
  std::vector<Glyph> glyphs;
  std::vector<std::string> linkIds;
};

// Where lines may end, by the Unicode line-breaking rules (libunibreak): after
// spaces, between ideographs, never after an opening bracket such as "《" nor
// before closing punctuation. Tags take no part, so a link stays one run.
void MarkBreaks(std::vector<Glyph>& glyphs) {
  static std::once_flag ready;
  // libunibreak needs its tables set up before use; call_once does this once even if several
  // threads lay out text.
  std::call_once(ready, init_linebreak);
  std::vector<utf32_t> text;
  text.reserve(glyphs.size());
  // Newlines are passed on too, so that breaks[k] belongs to glyphs[k].
  for (const Glyph& g : glyphs) text.push_back(static_cast<utf32_t>(g.codePoint));
  std::vector<char> breaks(text.size());
  set_linebreaks_utf32(text.data(), text.size(), nullptr, breaks.data());
  for (std::size_t k = 0; k < glyphs.size(); ++k)
    glyphs[k].breakAfter =
        breaks[k] == LINEBREAK_ALLOWBREAK || breaks[k] == LINEBREAK_MUSTBREAK;
}

Parsed Parse(std::string_view text, bool rich) {
  Parsed p;
  std::vector<int> open;  // nested links: the innermost wins
  std::size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<')
      if (auto tag = TextMetrics::TagAt(text, i)) {
        if (tag->name == "link" && !tag->closing) {
          p.linkIds.emplace_back(tag->value);
          open.push_back(static_cast<int>(p.linkIds.size()) - 1);
        } else if (tag->name == "link" && !open.empty()) {
          open.pop_back();
        }
        // Every recognized tag is skipped here, including a closing link tag with nothing open.
        i = tag->end;
        continue;
      }
    std::size_t start = i;
    char32_t cp = Strings::NextCodePoint(text, i);
    // Dropping it makes "\r\n" a single line break.
    if (cp == '\r') continue;
    Glyph g{std::string(text.substr(start, i - start)), 0, open.empty() ? -1 : open.back(),
            cp == ' ', cp == '\n', cp};
    if (!g.newline) g.advance = TextMetrics::Advance(cp);
    p.glyphs.push_back(std::move(g));
  }
  MarkBreaks(p.glyphs);
  return p;
}

// Holds indices into Parsed::glyphs, so moving glyphs to the next line copies no text.
struct RawLine {
  std::vector<int> glyphs;
  float width = 0;  // em
};

float Width(const Parsed& p, const std::vector<int>& idx, std::size_t from, std::size_t to) {
  float w = 0;
  for (std::size_t k = from; k < to; ++k) w += p.glyphs[idx[k]].advance;
  return w;
}

// Fills lines greedily and sets splitWord when a break falls inside a word. A space does not start
// a new line, so it may overhang until the break trims it. For "hello big world" in 5 em, "hello
// big " fills the line; the "w" forces a break after the space, leaving "hello big" at 4.5 em.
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
      // Break at the last opportunity on the line, carrying what follows it.
      std::size_t cut = line->glyphs.size();
      while (cut > 0 && !p.glyphs[line->glyphs[cut - 1]].breakAfter) --cut;
      // cut is where the next line starts; keep is where this one ends once the spaces before the
      // cut are dropped.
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
      // The carried glyphs can still leave too little room when the new glyph is wider than what
      // was cut off; they then get a line of their own.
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
  // Avoids dividing by zero; at size 0 or below no line wraps.
  float maxWidthEm = size > 0 ? s.rect.width / size : std::numeric_limits<float>::infinity();
  bool splitWord = false;
  std::vector<RawLine> lines = BreakLines(parsed, maxWidthEm, s.wrap, splitWord);

  float widest = 0;
  for (auto& l : lines) widest = std::max(widest, l.width * size);
  // Measured over all lines before truncation, so cut-off text counts as not fitting.
  out.size = {widest, lines.size() * lineHeight};
  out.fits =
      !splitWord && widest <= s.rect.width + kEpsilon && out.size.y <= s.rect.height + kEpsilon;

  std::size_t shown = lines.size();
  // Only whole lines are shown: height 100 with 12 high lines gives 8. A zero line height would
  // divide by zero.
  if (s.truncate && lineHeight > 0)
    shown = std::min(shown, static_cast<std::size_t>((s.rect.height + kEpsilon) / lineHeight));
  float blockHeight = shown * lineHeight;
  // Centering one 12 high line in a height of 100 puts the top at 100 - 88 * 0.5 = 56, so its box
  // starts at 44.
  float top = s.rect.yMax() - (s.rect.height - blockHeight) * VerticalAlignment(s.alignment);

  // Sized for every link up front, since g.link indexes it; a link with no shown glyphs keeps its
  // id and has no boxes.
  out.links.resize(parsed.linkIds.size());
  for (std::size_t k = 0; k < parsed.linkIds.size(); ++k) out.links[k].id = parsed.linkIds[k];
  for (std::size_t li = 0; li < shown; ++li) {
    const RawLine& raw = lines[li];
    float width = raw.width * size;
    float x = s.rect.xMin() + (s.rect.width - width) * HorizontalAlignment(s.alignment);
    float lineTop = top - li * lineHeight;
    TextLine line{{}, {x, lineTop - lineHeight, width, lineHeight}};
    // Reset for each line, so a wrapped link opens a new box there; neighboring glyphs of one link
    // widen the same box.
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

// Going down from the top, the first size that fits is the largest. For 5.5 em in a width of 200,
// 37 needs 203.5 and 36 needs 198, so 36 is returned. The minimum is returned untested, and limits
// are raised to at least 1 and to min <= max.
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
