#pragma once
// Draws a textured mesh that is one axis-aligned rectangle as a plain
// (possibly flipped) texture copy. SDL's software renderer maps the two
// triangles of a quad that runs off the screen with different texture
// offsets, tearing pictures along the diagonal; a copy is clipped correctly.
//
//   if (!engine::QuadBlit::TryDraw(renderer, texture, vertices, indices)) SDL_RenderGeometry(...);
#include <SDL.h>

#include <vector>

namespace engine {

class QuadBlit {
 public:
  // False (nothing drawn) when the mesh is not one textured axis-aligned rectangle.
  static bool TryDraw(SDL_Renderer* renderer, SDL_Texture* texture,
                      const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
};

}  // namespace engine
