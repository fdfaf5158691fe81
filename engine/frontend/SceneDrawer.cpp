/*
 * Builds a frame by collecting what each camera sees as items with sort keys, sorting them, and
 * only then running their draw closures, which append to one DrawList. Renderers are resolved
 * once, before the camera loop; each camera then filters them by its culling mask and adds the
 * canvases that belong to it. Sprites, tile cells and text meshes are projected with a
 * ScreenProjection and passed to a DrawBuilder, while canvases go to CanvasDrawer. Canvases that
 * need no camera follow after the loop, with the clip lifted.
 */
#include "engine/frontend/SceneDrawer.h"

#include <algorithm>
#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/frontend/CanvasDrawer.h"
#include "engine/frontend/DrawBuilder.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// One postponed draw with its sort keys. The closures refer to Build's own list and builder and to
// live scene objects, so they must run before Build returns.
struct Item {
  int layer;
  int order;
  float depth;
  std::function<void()> draw;
};

// A renderer the frame may draw, with what every camera asks of it
// resolved once per frame: its kind, layers and place.
struct Drawable {
  // DrawablesOf sets exactly one of these three pointers; Build takes text as the case left when
  // the other two are null.
  const SpriteRenderer* sprite = nullptr;
  const TextMesh* text = nullptr;
  const TileLayerRenderer* tiles = nullptr;  // each cell sorts on its own
  // Matched against a camera's culling mask, whereas sortingLayer only decides the drawing order.
  int objectLayer;
  int sortingLayer;
  int order;
  Vector3 center;
};

std::vector<Drawable> DrawablesOf(const std::vector<Renderer*>& renderers) {
  std::vector<Drawable> out;
  out.reserve(renderers.size());
  for (Renderer* r : renderers) {
    if (!r->isVisible()) continue;
    Drawable d{nullptr,         nullptr, nullptr, r->gameObject()->layer(),
               r->sortingLayerValue(), r->sortingOrder, {}};
    if (auto* s = dynamic_cast<const SpriteRenderer*>(r))
      d.sprite = s;
    else if (auto* t = dynamic_cast<const TextMesh*>(r))
      d.text = t;
    else if (auto* cells = dynamic_cast<const TileLayerRenderer*>(r))
      d.tiles = cells;
    else
      continue;
    // A tile layer keeps a zero center, since Build measures depth from each cell's own center.
    if (!d.tiles) d.center = r->bounds().center;
    out.push_back(d);
  }
  return out;
}

// The range is tested before the shift, which an index outside the mask's bits would make
// undefined. A mask of 5, binary 101, sees layers 0 and 2.
bool Sees(const Camera& camera, int layer) {
  return layer >= 0 && layer < 32 && ((camera.cullingMask() >> layer) & 1);
}

// Rectangles that only touch share no area and give nothing. Spans 0 to 100 and 50 to 150 give x
// 50 and width 50.
std::optional<Rect> Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

DrawList SceneDrawer::Build(Vector2 screenSize) {
  DrawList list;
  DrawBuilder draw(list);
  const Rect screen{0, 0, screenSize.x, screenSize.y};
  draw.Clear(screen, Color::black());
  // The black clear is already in the list, so without an engine the caller still gets a blank
  // frame.
  if (!Engine::HasCurrent()) return list;

  std::vector<ui::Canvas*> batches;
  for (ui::Canvas* c : FindObjectsOfType<ui::Canvas>())
    if (c->enabled() && CanvasDrawer::IsBatch(*c)) batches.push_back(c);
  // Render mode and camera are read from the root canvas; a canvas that reports no root stands in
  // for itself.
  auto rootOf = [](const ui::Canvas* c) {
    const ui::Canvas* root = c->rootCanvas();
    return root ? root : c;
  };
  const int defaultLayer = std::max(0, SortingLayer::GetLayerValue("Default"));
  const std::vector<Drawable> drawables = DrawablesOf(FindObjectsOfType<Renderer>());

  for (Camera* camera : Camera::allCameras()) {
    auto viewport = Intersect(camera->pixelRect(), screen);
    if (!viewport) continue;
    draw.Clip(*viewport);
    // With other clear flags the viewport keeps what earlier cameras drew, so this camera draws on
    // top of it.
    if (camera->clearFlags() == CameraClearFlags::SolidColor ||
        camera->clearFlags() == CameraClearFlags::Skybox) {
      Color bg = camera->backgroundColor();
      draw.Clear(*viewport, {bg.r, bg.g, bg.b, 1});
    }
    std::vector<Item> items;
    // Depth is measured along the view direction, not as straight distance. From z -10 looking
    // along +z, everything at z 5 has depth 15, however far to the side.
    Vector3 eye = camera->transform()->position();
    Vector3 forward = camera->forward();
    for (const Drawable& d : drawables) {
      if (!Sees(*camera, d.objectLayer)) continue;
      if (d.tiles) {
        const auto& cells = d.tiles->cells();
        // One item per cell lets a sprite of the same layer and order sort between two cells of
        // one tile layer.
        for (std::size_t i = 0; i < cells.size(); ++i)
          items.push_back({d.sortingLayer, d.order,
                           Vector3::Dot(d.tiles->CellCenter(cells[i]) - eye, forward),
                           [&list, t = d.tiles, i, camera] { DrawTile(list, *t, i, *camera); }});
        continue;
      }
      float depth = Vector3::Dot(d.center - eye, forward);
      if (d.sprite)
        items.push_back({d.sortingLayer, d.order, depth,
                         [&list, s = d.sprite, camera] { DrawSprite(list, *s, *camera); }});
      else
        items.push_back({d.sortingLayer, d.order, depth,
                         [&list, t = d.text, camera] { DrawTextMesh(list, *t, *camera); }});
    }
    for (ui::Canvas* c : batches) {
      const ui::Canvas* root = rootOf(c);
      bool mine =
          root->renderMode() == ui::RenderMode::ScreenSpaceCamera && root->worldCamera() == camera;
      bool world = root->renderMode() == ui::RenderMode::WorldSpace &&
                   Sees(*camera, c->gameObject()->layer());
      if (!mine && !world) continue;
      // Canvases under one camera-space root share its plane distance, so their sorting order is
      // what separates them.
      float depth =
          mine ? root->planeDistance() : Vector3::Dot(c->transform()->position() - eye, forward);
      items.push_back(
          {defaultLayer, c->effectiveSortingOrder(), depth,
           [&draw, c, camera, viewport] { CanvasDrawer::Draw(draw, *c, camera, *viewport); }});
    }
    // Later items cover earlier ones, so with equal layer and order, depth 15 is drawn before
    // depth 5. The sort is stable: on a full tie a canvas, added last, lands over the renderers.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      return a.depth > b.depth;
    });
    for (Item& item : items) item.draw();
  }
  // Without this the overlay canvases would still be cut to the last camera's viewport.
  draw.Clip(std::nullopt);

  std::vector<ui::Canvas*> overlays;
  for (ui::Canvas* c : batches) {
    const ui::Canvas* root = rootOf(c);
    if (root->renderMode() == ui::RenderMode::ScreenSpaceOverlay ||
        (root->renderMode() == ui::RenderMode::ScreenSpaceCamera && !root->worldCamera()))
      overlays.push_back(c);
  }
  std::stable_sort(overlays.begin(), overlays.end(), [](const ui::Canvas* a, const ui::Canvas* b) {
    return a->effectiveSortingOrder() < b->effectiveSortingOrder();
  });
  for (ui::Canvas* c : overlays) CanvasDrawer::Draw(draw, *c, nullptr, std::nullopt);
  return list;
}

void SceneDrawer::DrawSprite(DrawList& list, const SpriteRenderer& r, const Camera& camera) {
  if (!r.sprite) return;
  const Sprite& sprite = *r.sprite;
  Color color = r.color;
  if (auto m = r.sharedMaterial()) color = Times(color, m->color);
  bool sized = r.drawMode != SpriteDrawMode::Simple;
  Vector2 s = sized ? r.size : sprite.size();
  // The box is placed so that the pivot is the local origin: pivot 0.5, 0.5 and size 2 by 1 give x
  // -1 and y -0.5.
  Rect box{-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
  LocalMesh mesh;
  const auto& b = sprite.border;
  float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
  Vector2 px = sprite.rect.size();
  // The border is passed twice, in local units and as a fraction of the picture. A 16 pixel border
  // on a 64 pixel sprite at 100 pixels per unit is 0.16 units and 0.25 of the width. An empty
  // picture would divide by zero, so it falls through to the simple mesh.
  if (r.drawMode == SpriteDrawMode::Sliced && px.x > 0 && px.y > 0)
    mesh = ImageGeometry::Sliced(box, {b[0] / ppu, b[1] / ppu, b[2] / ppu, b[3] / ppu},
                                 {b[0] / px.x, b[1] / px.y, b[2] / px.x, b[3] / px.y});
  else if (r.drawMode == SpriteDrawMode::Tiled)
    mesh = ImageGeometry::Tiled(box, sprite.size());
  else
    mesh = ImageGeometry::Simple(box);
  // Flipping mirrors the picture about the pivot, the local origin.
  for (Vector2& p : mesh.positions) {
    if (r.flipX) p.x = -p.x;
    if (r.flipY) p.y = -p.y;
  }
  // The box is mirrored like the mesh so that it still surrounds it: x from -1 to 2 becomes -2 to
  // 1.
  if (r.flipX) box = {-box.xMax(), box.y, box.width, box.height};
  if (r.flipY) box = {box.x, -box.yMax(), box.width, box.height};
  ScreenProjection to(*r.transform(), &camera);
  DrawBuilder(list).Sprite(mesh, box, to, color, sprite);
}

void SceneDrawer::DrawTile(DrawList& list, const TileLayerRenderer& r, std::size_t i,
                           const Camera& camera) {
  // The index was taken while items were collected, so the cells must not change before the sorted
  // draws have run.
  const TileLayerRenderer::Cell& cell = r.cells()[i];
  const TileLayerRenderer::Brush& brush = r.brush(cell.brush);
  if (!brush.sprite) return;
  Color color = brush.color;
  if (auto m = r.sharedMaterial()) color = Times(color, m->color);
  const Rect box = r.CellBox(cell);
  ScreenProjection to(*r.transform(), &camera);
  DrawBuilder(list).Sprite(ImageGeometry::Simple(box), box, to, color, *brush.sprite);
}

void SceneDrawer::DrawTextMesh(DrawList& list, const TextMesh& t, const Camera& camera) {
  if (t.text.empty()) return;
  const float em = t.em();
  ui::TextLayoutSettings settings;
  settings.fontSize = em;
  settings.lineSpacing = t.lineSpacing;
  settings.richText = t.richText;
  settings.wrap = false;
  settings.truncate = false;
  settings.alignment = t.alignment == TextAlignment::Left     ? TextAnchor::UpperLeft
                       : t.alignment == TextAlignment::Center ? TextAnchor::UpperCenter
                                                              : TextAnchor::UpperRight;
  settings.rect = t.localRect();
  ui::TextLayoutResult layout = ui::TextLayout::Build(t.text, settings);
  Color color = t.color;
  if (auto m = t.sharedMaterial()) color = Times(color, m->color);
  // Needs the same text and rich flag as the layout above, because the styles are matched to its
  // lines byte by byte.
  RichText styles(t.text, t.richText, color);
  // Uses the enum's numeric value: 0, 1 and 2 become 0, 0.5 and 1.
  float align = static_cast<float>(static_cast<int>(t.alignment)) * 0.5f;
  ScreenProjection to(*t.transform(), &camera);
  DrawBuilder(list).Lines(layout.lines, styles, {t.font, em, align, t.fontStyle}, to);
}

}  // namespace engine
