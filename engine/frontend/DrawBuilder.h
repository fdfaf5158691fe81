#pragma once
// Adds the pieces of drawn objects to a DrawList: meshes mapped to the
// screen with a sprite's picture, the stand-in box for a sprite without a
// picture, and lines of laid-out text.
//
//   engine::DrawBuilder draw(list);
//   draw.Sprite(engine::ImageGeometry::Simple(box), box, to, color, *sprite);
//   draw.Lines(layout.lines, styles, {"Arial", 40, 0.5f}, to);
#include <optional>
#include <string>
#include <vector>

#include "engine/frontend/DrawList.h"
#include "engine/frontend/ImageGeometry.h"
#include "engine/frontend/RichText.h"
#include "engine/frontend/ScreenProjection.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// How a sprite's own 0..1 coordinates (v up) land on its picture (v down).
struct UvFrame {
  Vector2 at{0, 1};
  Vector2 span{1, -1};

  Vector2 Map(Vector2 st) const { return {at.x + st.x * span.x, at.y + st.y * span.y}; }
};

// Each laid-out line's runs, with the label's own weight and slant applied.
using GlyphLines = std::vector<TextRuns>;

struct LineStyle {
  std::string font;
  float em = 14;    // font size in the local units of the lines' boxes
  float align = 0;  // 0 left, 0.5 centre, 1 right within each line's box
  FontStyle style = FontStyle::Normal;
  float room = 0;   // the width a line may take, in the boxes' units; 0: any
};

class DrawBuilder {
 public:
  explicit DrawBuilder(DrawList& list) : list_(list) {}

  void Clear(Rect area, Color color) { list_.commands.push_back(DrawClear{area, color}); }
  void Clip(std::optional<Rect> area) { list_.commands.push_back(DrawClip{area}); }

  // `mesh` with the picture over it (uv through `frame`); no picture: flat colour.
  void Mesh(const LocalMesh& mesh, const ScreenProjection& to, Color color, PictureRef picture,
            UvFrame frame = {});
  // The sprite's picture over `mesh`, or the stand-in box over `box` when it has none.
  void Sprite(const LocalMesh& mesh, Rect box, const ScreenProjection& to, Color color,
              const engine::Sprite& sprite);
  // A rounded box in `color` with `name` in small text: a sprite without a picture.
  void StandIn(Rect box, const ScreenProjection& to, Color color, const std::string& name);
  // Lines laid out in local space (shifted by `offset`), styled by `styles`;
  // `recolour` paints every run in one colour (shadow and outline copies).
  void Lines(const std::vector<ui::TextLine>& lines, RichText& styles, const LineStyle& style,
             const ScreenProjection& to, Vector2 offset = {},
             std::optional<Color> recolour = std::nullopt);
  // The same with the runs styled and painted beforehand (see StyleLines
  // and Painted), to draw unchanged text without styling it again: the
  // lines drawn share their runs with `runs`.
  void Lines(const std::vector<ui::TextLine>& lines, const GlyphLines& runs,
             const LineStyle& style, const ScreenProjection& to, Vector2 offset = {});
  static GlyphLines StyleLines(const std::vector<ui::TextLine>& lines, RichText& styles,
                               FontStyle style);
  // The runs as drawn: those that show, in `recolour` when given.
  static GlyphLines Painted(const GlyphLines& styled, std::optional<Color> recolour);

  // Where a sprite's picture comes from (empty: none) and how its rect maps onto it.
  static PictureRef PictureOf(const engine::Sprite& sprite);
  static UvFrame FrameOf(const engine::Sprite& sprite);

  static constexpr float kStandInTextPixels = 12;

 private:
  DrawList& list_;
};

}  // namespace engine
