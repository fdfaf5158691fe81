/*
 * Turns shapes and laid-out text in local units into draw commands in screen pixels, appended in
 * call order, so later calls paint over earlier ones. Text goes through three steps: StyleLines
 * makes the runs, Painted recolours them and drops the invisible ones, and Lines places them. The
 * first two don't depend on the projection, so a caller can keep their results between frames.
 * Pieces that would not show are left out of the list.
 */
#include "engine/frontend/DrawBuilder.h"

#include <algorithm>

namespace engine {

void DrawBuilder::Mesh(const LocalMesh& mesh, const ScreenProjection& to, Color color,
                       PictureRef picture, UvFrame frame) {
  if (mesh.indices.empty() || color.a <= 0) return;
  DrawMesh out;
  out.color = color;
  out.vertices.reserve(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i)
    out.vertices.push_back({to(mesh.positions[i]), frame.Map(mesh.uvs[i])});
  out.indices = mesh.indices;
  out.picture = std::move(picture);
  list_.commands.push_back(std::move(out));
}

void DrawBuilder::Sprite(const LocalMesh& mesh, Rect box, const ScreenProjection& to, Color color,
                         const engine::Sprite& sprite) {
  PictureRef picture = PictureOf(sprite);
  if (picture.empty())
    StandIn(box, to, color, sprite.name);
  else
    Mesh(mesh, to, color, std::move(picture), FrameOf(sprite));
}

void DrawBuilder::StandIn(Rect box, const ScreenProjection& to, Color color,
                          const std::string& name) {
  if (color.a <= 0) return;
  // A fifth of the shorter side; sizes may be negative, hence the absolute values.
  float radius = std::min(std::abs(box.width), std::abs(box.height)) * 0.2f;
  Mesh(ImageGeometry::RoundedRect(box, radius), to, color, {});
  float scale = to.Scale(box.center());
  float boxPixels = std::abs(box.height) * scale;
  // At most half the box's height: a box 20 pixels high gets text of 10, while one of 10 would get
  // 5 and so shows no name.
  float pixels = std::min(kStandInTextPixels, boxPixels * 0.5f);
  if (name.empty() || pixels < 6 || scale <= 0) return;
  // Dark text on light boxes and light on dark, so the name stays readable.
  float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  // Yellow (1, 1, 0) has a luma of 0.886 and gets black ink; blue (0, 0, 1) has 0.114 and gets
  // white.
  Color ink = luma > 0.5f ? Color{0, 0, 0, color.a} : Color{1, 1, 1, color.a};
  DrawText text;
  text.runs.push_back({name, ink});
  text.pixelSize = pixels;
  text.anchor = to(box.center());
  text.align = 0.5f;
  text.right = to.Right(box.center()).normalized();
  text.up = to.Up(box.center()).normalized();
  list_.commands.push_back(std::move(text));
}

void DrawBuilder::Lines(const std::vector<ui::TextLine>& lines, RichText& styles,
                        const LineStyle& style, const ScreenProjection& to, Vector2 offset,
                        std::optional<Color> recolour) {
  Lines(lines, Painted(StyleLines(lines, styles, style.style), recolour), style, to, offset);
}

GlyphLines DrawBuilder::StyleLines(const std::vector<ui::TextLine>& lines, RichText& styles,
                                   FontStyle style) {
  bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  GlyphLines out;
  out.reserve(lines.size());
  for (const ui::TextLine& line : lines) {
    // The styles object hands out its runs line by line, so the lines must be passed in order,
    // each once.
    std::vector<TextRun> runs = styles.NextLine(line.text);
    for (TextRun& r : runs) {
      // The label's style can only add to what the tags set; a bold run stays bold in a normal
      // label.
      r.bold = r.bold || bold;
      r.italic = r.italic || italic;
    }
    out.emplace_back(std::move(runs));
  }
  return out;
}

GlyphLines DrawBuilder::Painted(const GlyphLines& styled, std::optional<Color> recolour) {
  GlyphLines out;
  out.reserve(styled.size());
  for (const TextRuns& line : styled) {
    std::vector<TextRun> shown;
    shown.reserve(line.size());
    for (const TextRun& r : line) {
      // When recolouring, the new colour's alpha alone decides, so a transparent run still casts a
      // visible shadow.
      if ((recolour ? recolour->a : r.color.a) <= 0) continue;
      shown.push_back(r);
      if (recolour) shown.back().color = *recolour;
    }
    // Added even when no run is left, because Lines pairs runs with lines by index.
    out.emplace_back(std::move(shown));
  }
  return out;
}

void DrawBuilder::Lines(const std::vector<ui::TextLine>& lines, const GlyphLines& runs,
                        const LineStyle& style, const ScreenProjection& to, Vector2 offset) {
  for (std::size_t i = 0; i < lines.size() && i < runs.size(); ++i) {
    if (runs[i].empty()) continue;
    const ui::TextLine& line = lines[i];
    // The point the line is aligned on: a box at x 10, 100 wide, centred with 0.5, gives x 60
    // before the offset.
    Vector2 at{line.box.x + line.box.width * style.align + offset.x,
               line.box.y + line.box.height / 2 + offset.y};
    const Vector2 up = to.Up(at);
    // The length of the projected up vector is the number of pixels in a local unit: an em of 40
    // at scale 0.5 is drawn at 20 pixels. Text under one pixel is skipped.
    const float scale = up.magnitude();
    float pixels = style.em * scale;
    if (pixels < 1) continue;
    DrawText& text = std::get<DrawText>(list_.commands.emplace_back(DrawText{}));
    text.runs = runs[i];
    text.font = style.font;
    text.pixelSize = pixels;
    text.anchor = to(at);
    text.align = style.align;
    text.right = to.Right(at).normalized();
    text.up = up.normalized();
    text.room = style.room * scale;
  }
}

PictureRef DrawBuilder::PictureOf(const engine::Sprite& sprite) {
  // A texture counts only if it has pixels or names an image; otherwise the sprite's own image is
  // tried.
  if (sprite.texture && (sprite.texture->hasPixels() || !sprite.texture->image.empty()))
    return {sprite.texture, {}, {}};
  if (!sprite.image.empty()) return {nullptr, sprite.image, {}};
  return {};
}

UvFrame DrawBuilder::FrameOf(const engine::Sprite& sprite) {
  if (!sprite.texture) return {};  // the picture is the sprite's own
  float w = static_cast<float>(sprite.texture->width());
  float h = static_cast<float>(sprite.texture->height());
  // Texture rows run top first; sprite rects are measured from the bottom.
  const Rect& r = sprite.rect;
  // In a texture 100 high, a rect at y 20 with height 30 starts at v 0.8 and spans -0.3, so its
  // top edge is at v 0.5.
  return {{r.x / w, 1 - r.y / h}, {r.width / w, -r.height / h}};
}

}  // namespace engine
