#pragma once
// Draws one canvas's UI tree: graphics in hierarchy order (parents first,
// later siblings above earlier ones), shadow and outline copies under each
// graphic, canvas group alpha, clipped to the rects of masks. A nested
// canvas that overrides sorting is left out: it is drawn as a batch of its own.
//
//   engine::DrawBuilder draw(list);
//   engine::CanvasDrawer::Draw(draw, *canvas, canvas->eventCamera(), std::nullopt);
//   bool own = engine::CanvasDrawer::IsBatch(*nested);   // root, or overrides sorting
#include <optional>

#include "engine/frontend/DrawBuilder.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace ui {
class Graphic;
class Text;
}

class CanvasDrawer {
 public:
  // `camera` maps the canvas's world space to the screen; null: world units are pixels.
  static void Draw(DrawBuilder& draw, const ui::Canvas& canvas, const Camera* camera,
                   std::optional<Rect> clip);
  static bool IsBatch(const ui::Canvas& canvas) {
    return canvas.isRootCanvas() || canvas.overrideSorting();
  }

 private:
  CanvasDrawer(DrawBuilder& draw, const Camera* camera) : draw_(draw), camera_(camera) {}
  // `parentAlpha`: the canvas group alpha of the object's parent.
  void Walk(const GameObject& obj, std::optional<Rect> clip, bool batchRoot, float parentAlpha);
  // A label laid out and styled once for the graphic and all its copies.
  struct Label {
    const ui::Text& text;
    Color color;
    const ui::TextLayoutResult& layout;
    const GlyphLines& runs;
    LineStyle style;
  };
  // The label's runs in `color`, styled again only when its layout or colour changed.
  static const GlyphLines& RunsOf(const ui::Text& text, const ui::TextLayoutResult& layout,
                                  Color color);
  // The same runs all in `recolour`, for a shadow or outline copy.
  static const GlyphLines& CopyRunsOf(const ui::Text& text, const ui::TextLayoutResult& layout,
                                      Color color, Color recolour);
  void DrawGraphic(const ui::Graphic& g, float groupAlpha);
  void DrawCopy(const ui::Graphic& g, const ScreenProjection& to, Label* label, Vector2 offset,
                Color color, bool recolour);
  std::optional<Rect> ScreenBox(const GameObject& obj) const;

  DrawBuilder& draw_;
  const Camera* camera_;
};

}  // namespace engine
