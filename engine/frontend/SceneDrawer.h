#pragma once
// Turns the current engine's scene into one frame of drawing commands.
//
//   engine::DrawList frame = engine::SceneDrawer::Build({1920, 1080});
//   painter.Paint(frame, 1080);
//   for (const engine::DrawMesh* m : frame.All<engine::DrawMesh>()) Count(*m);
//
// The screen starts black. Cameras draw lowest depth first, each clipped to
// its viewport: it clears by its clear flags (solid colour and skybox fill
// with the background colour), then draws the sprite renderers, tile layers' cells and text
// meshes on layers in its culling mask, with the camera and world-space
// canvases it sees, back to front by sorting layer, sorting order, then
// distance (farther first); canvases sort in the "Default" layer. Overlay
// canvases (and camera canvases without a camera) go over everything, by
// sorting order; a nested canvas that overrides sorting sorts on its own.
#include <cstddef>

#include "engine/frontend/DrawList.h"

namespace engine {

class Camera;
class SpriteRenderer;
class TextMesh;
class TileLayerRenderer;

class SceneDrawer {
 public:
  static DrawList Build(Vector2 screenSize);

 private:
  static void DrawSprite(DrawList& list, const SpriteRenderer& r, const Camera& camera);
  static void DrawTile(DrawList& list, const TileLayerRenderer& r, std::size_t cell,
                       const Camera& camera);
  static void DrawTextMesh(DrawList& list, const TextMesh& t, const Camera& camera);
};

}  // namespace engine
