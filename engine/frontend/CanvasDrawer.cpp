/*
 * Walks a canvas's object tree depth first and appends its drawing commands through a DrawBuilder.
 * Walk carries the clip and the group alpha down; DrawGraphic settles a graphic's colour and text
 * layout once, then sends the effect copies and the graphic itself through DrawCopy. Styled label
 * runs are cached on the Text component, so they outlive the drawer and serve later frames. A clip
 * command holds for whatever follows it in the list, so a Walk that narrows the clip must put the
 * caller's back after its children.
 */
#include "engine/frontend/CanvasDrawer.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// No `a` means no limit yet, so `b` is the result. Areas that don't meet give a zero size, not
// nullopt, which would mean the whole screen: x 0..10 with 20..30 gives x 20, width 0.
std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
  if (!a) return b;
  float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
const T* Enabled(const GameObject& obj) {
  // Takes the first enabled one, so a disabled component doesn't hide an enabled one after it.
  for (T* c : obj.GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}

// The canvas group alpha of `obj` from its parent's: the same product
// CanvasGroup::EffectiveAlpha takes, made once per object on the walk down.
float GroupAlpha(const GameObject& obj, float parentAlpha) {
  float alpha = 1;
  bool ignoreParents = false;
  for (const ui::CanvasGroup* g : obj.GetComponents<ui::CanvasGroup>()) {
    if (!g->enabled()) continue;
    alpha *= g->alpha();
    ignoreParents = ignoreParents || g->ignoreParentGroups();
  }
  // One ignoring group is enough to drop the parent's alpha for the whole object: 0.5 under 0.5
  // gives 0.25, or 0.5 when it ignores its parents.
  return ignoreParents ? alpha : alpha * parentAlpha;
}

// A label's runs as drawn, kept with the label: styled again only when its
// layout, colour or style changed, and painted once per copy colour (an
// outline's four copies share one).
struct StyledRuns {
  unsigned long long layoutRevision = 0;
  Color color;
  FontStyle style = FontStyle::Normal;
  GlyphLines styled;
  GlyphLines own;
  std::vector<std::pair<Color, GlyphLines>> copies;  // a few effect colours
};

// Limit on the recoloured copies kept for one label; past it, the one made first is dropped.
constexpr std::size_t kCopyColours = 4;

StyledRuns& StyledRunsOf(const ui::Text& text, const ui::TextLayoutResult& layout, Color color) {
  auto& slot = text.drawCache();
  auto* cached = static_cast<StyledRuns*>(slot.get());
  // The colour compared here already includes the group alpha, so a fading group restyles its
  // labels at each new alpha.
  if (cached && cached->layoutRevision == text.layoutRevision() && cached->color == color &&
      cached->style == text.fontStyle())
    return *cached;
  if (!cached) {
    slot = std::make_shared<StyledRuns>();
    cached = static_cast<StyledRuns*>(slot.get());
  }
  RichText styles(text.text(), text.supportRichText(), color);
  cached->styled = DrawBuilder::StyleLines(layout.lines, styles, text.fontStyle());
  cached->own = DrawBuilder::Painted(cached->styled, std::nullopt);
  // These were painted from the old styled runs and would show the old text or style.
  cached->copies.clear();
  cached->layoutRevision = text.layoutRevision();
  cached->color = color;
  cached->style = text.fontStyle();
  return *cached;
}

}  // namespace

const GlyphLines& CanvasDrawer::RunsOf(const ui::Text& text, const ui::TextLayoutResult& layout,
                                       Color color) {
  return StyledRunsOf(text, layout, color).own;
}

// The result points into the `copies` vector, so use it before the next call: another colour may
// erase an entry or move the storage.
const GlyphLines& CanvasDrawer::CopyRunsOf(const ui::Text& text,
                                           const ui::TextLayoutResult& layout, Color color,
                                           Color recolour) {
  StyledRuns& runs = StyledRunsOf(text, layout, color);
  for (auto& [c, lines] : runs.copies)
    if (c == recolour) return lines;
  if (runs.copies.size() >= kCopyColours) runs.copies.erase(runs.copies.begin());
  runs.copies.emplace_back(recolour, DrawBuilder::Painted(runs.styled, recolour));
  return runs.copies.back().second;
}

void CanvasDrawer::Draw(DrawBuilder& draw, const ui::Canvas& canvas, const Camera* camera,
                        std::optional<Rect> clip) {
  if (!canvas.isActiveAndEnabled()) return;
  CanvasDrawer drawer(draw, camera);
  const Transform* parent = canvas.transform()->parent();
  // The walk starts at the canvas, so groups above it are taken in here. The canvas's own groups
  // are left to Walk; starting from the canvas would count them twice.
  float parentAlpha = parent ? ui::CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1;
  drawer.Walk(*canvas.gameObject(), clip, true, parentAlpha);
}

void CanvasDrawer::Walk(const GameObject& obj, std::optional<Rect> clip, bool batchRoot,
                        float parentAlpha) {
  if (!obj.IsAlive() || !obj.activeSelf()) return;
  // A nested canvas that is disabled or sorts on its own takes its whole subtree out of this walk.
  // The batch root is exempt, since it may override sorting itself and would then never be drawn.
  if (!batchRoot)
    if (auto* c = obj.GetComponent<ui::Canvas>(); c && (!c->enabled() || c->overrideSorting()))
      return;
  const ui::Mask* mask = Enabled<ui::Mask>(obj);
  const float alpha = GroupAlpha(obj, parentAlpha);
  for (auto& c : obj.components()) {
    auto* g = ComponentCast<const ui::Graphic>(c.get());
    if (!g || !g->IsAlive() || !g->enabled()) continue;
    // A mask with its graphic hidden still clips the children below.
    if (mask && !mask->showMaskGraphic()) continue;
    DrawGraphic(*g, alpha);
  }
  std::optional<Rect> inner = clip;
  // The narrower clip is for children only; the object's own graphics were drawn under the
  // caller's clip. Without a RectTransform there is no box, and the clip stays as it was.
  if (mask || Enabled<ui::RectMask2D>(obj))
    if (auto box = ScreenBox(obj)) inner = Intersect(clip, *box);
  bool clipped = inner != clip;
  if (clipped) draw_.Clip(inner);
  for (Transform* child : obj.transform()->children()) Walk(*child->gameObject(), inner, false, alpha);
  if (clipped) draw_.Clip(clip);
}

void CanvasDrawer::DrawGraphic(const ui::Graphic& g, float groupAlpha) {
  const GameObject& obj = *g.gameObject();
  // Only the group alpha ends the work here. A graphic whose own colour is transparent may still
  // have a visible shadow, if that shadow doesn't use the graphic's alpha.
  if (groupAlpha <= 0 || !g.rectTransform()) return;
  Color color = g.drawColor(groupAlpha);
  std::optional<Label> label;
  if (auto* text = ComponentCast<const ui::Text>(&g)) {
    if (text->text().empty()) return;
    int size = 0;
    const ui::TextLayoutResult& layout = text->Layout(&size);
    // Lines are broken by the measure model; the font's own glyphs may be
    // wider, and a wrapped label's line keeps to its width.
    const float room = text->horizontalOverflow() == ui::HorizontalWrapMode::Wrap
                           ? text->rectTransform()->rect().width
                           : 0;
    label.emplace(Label{*text, color, layout, RunsOf(*text, layout, color),
                        {text->font(), static_cast<float>(size),
                         ui::HorizontalAlignment(text->alignment()), text->fontStyle(), room}});
  }
  Label* labelOrNull = label ? &*label : nullptr;
  const ScreenProjection to(*g.transform(), camera_);
  // Shadow copies go under the graphic; an outline is four of them.
  for (const auto& c : obj.components()) {
    const auto* s = ComponentCast<const ui::Shadow>(c.get());
    if (!s || !s->IsAlive() || !s->enabled()) continue;
    Color ec = s->effectColor();
    // An effect alpha of 0.5 on a graphic drawn at 0.5 gives 0.25. With useGraphicAlpha off, the
    // group alpha still fades the copy.
    ec.a *= s->useGraphicAlpha() ? color.a : groupAlpha;
    Vector2 d = s->effectDistance();
    // An Outline also passes the cast to Shadow above, so it is told apart here. Its distance is
    // mirrored to four diagonal corners.
    if (ComponentCast<const ui::Outline>(s)) {
      for (Vector2 o :
           {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        DrawCopy(g, to, labelOrNull, o, ec, true);
    } else {
      DrawCopy(g, to, labelOrNull, d, ec, true);
    }
  }
  DrawCopy(g, to, labelOrNull, {0, 0}, color, false);
}

void CanvasDrawer::DrawCopy(const ui::Graphic& g, const ScreenProjection& to, Label* label,
                            Vector2 offset, Color color, bool recolour) {
  if (label) {
    // CopyRunsOf gets the label's own colour as well, so its cache lookup matches and
    // `label->runs`, which refers into the same cache entry, is not rebuilt under the label.
    const GlyphLines& runs =
        recolour ? CopyRunsOf(label->text, label->layout, label->color, color) : label->runs;
    draw_.Lines(label->layout.lines, runs, label->style, to, offset);
    return;
  }
  // The shift is made in local units before projection, so copies follow the graphic's scale and
  // rotation.
  auto shift = [offset](Rect r) { return Rect{r.x + offset.x, r.y + offset.y, r.width, r.height}; };

  if (auto* image = ComponentCast<const ui::Image>(&g)) {
    using Type = ui::Image::Type;
    Rect r = shift(image->drawRect());
    const auto& sprite = image->sprite();
    if (image->type() == Type::Filled) {
      LocalMesh m = ImageGeometry::Filled(r, image->fillMethod(), image->fillOrigin(),
                                          image->fillAmount(), image->fillClockwise());
      PictureRef pic = sprite ? DrawBuilder::PictureOf(*sprite) : PictureRef{};
      draw_.Mesh(m, to, color, pic, sprite ? DrawBuilder::FrameOf(*sprite) : UvFrame{});
      return;
    }
    if (!sprite) {
      draw_.Mesh(ImageGeometry::Simple(r), to, color, {});
      return;
    }
    // Borders and tiles are in sprite pixels; the canvas measures them in its own units.
    const ui::Canvas* canvas = image->canvas();
    float reference = canvas ? canvas->referencePixelsPerUnit() : 100;
    // Sprite pixels for one canvas unit: 200 pixels per unit against a reference of 100 gives 2,
    // so a 20 pixel border takes 10 units. Zero or negative values fall back to 1, as this is a
    // divisor below.
    float perUnit = reference > 0 ? sprite->pixelsPerUnit / reference : 1;
    if (perUnit <= 0) perUnit = 1;
    LocalMesh m;
    const auto& b = sprite->border;
    bool bordered = b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0;
    if (image->type() == Type::Sliced && bordered && sprite->rect.width > 0 &&
        sprite->rect.height > 0) {
      Vector2 px = sprite->rect.size();
      // The first set of borders is in canvas units, the second in fractions of the sprite: 20
      // pixels of a 100 pixel width is 0.2. The size check above keeps these divisions from zero.
      m = ImageGeometry::Sliced(r, {b[0] / perUnit, b[1] / perUnit, b[2] / perUnit, b[3] / perUnit},
                                {b[0] / px.x, b[1] / px.y, b[2] / px.x, b[3] / px.y});
    } else if (image->type() == Type::Tiled) {
      m = ImageGeometry::Tiled(r, sprite->rect.size() / perUnit);
    } else {
      m = ImageGeometry::Simple(r);
    }
    draw_.Sprite(m, r, to, color, *sprite);
    return;
  }

  if (auto* raw = ComponentCast<const ui::RawImage>(&g)) {
    Rect r = shift(raw->rectTransform()->rect());
    Rect uv = raw->uvRect();
    draw_.Mesh(ImageGeometry::Simple(r), to, color, {nullptr, {}, raw->texture()},
               {{uv.x, 1 - uv.y}, {uv.width, -uv.height}});
  }
}

// The upright box around the four projected corners. A rotated mask therefore clips to more than
// its own shape: a square of 100 pixels turned by 45 degrees gives a box about 141 wide.
std::optional<Rect> CanvasDrawer::ScreenBox(const GameObject& obj) const {
  auto* rt = obj.GetComponent<ui::RectTransform>();
  if (!rt) return std::nullopt;
  ScreenProjection to(*obj.transform(), camera_);
  Rect r = rt->rect();
  // Starts inside out, so the first corner sets all four limits.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 p : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()},
                    Vector2{r.xMax(), r.yMax()}, Vector2{r.xMin(), r.yMax()}}) {
    Vector2 s = to(p);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
