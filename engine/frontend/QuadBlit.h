#pragma once
// Draws meshes made of axis-aligned rectangles (a sprite, the nine pieces
// of a sliced picture, tiles, flat-colour boxes) as plain texture copies or
// filled rectangles, one per rectangle: SDL's software renderer maps the two triangles of a quad that
// runs off the screen with different texture offsets, tearing pictures
// along the diagonal, and fills triangles far slower than it copies.
// Rectangles off the clip area are skipped, and those drawn at a size that
// holds are copied pixel for pixel from a copy at that size (SizedPictures),
// cut to the clip area first. Opaque ones are copied without blending.
//
//   engine::QuadBlit blit(renderer, sized);
//   blit.SetClip(area);                        // or std::nullopt: the whole target
//   if (!blit.Draw(texture, vertices, indices)) SDL_RenderGeometry(...);
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/frontend/SizedPictures.h"

namespace engine {

class QuadBlit {
 public:
  QuadBlit(SDL_Renderer* renderer, SizedPictures& sized) : renderer_(renderer), sized_(sized) {}

  // What the renderer draws into, in its pixels; none: its whole target.
  void SetClip(std::optional<SDL_Rect> clip) { clip_ = clip; }

  // False, with nothing drawn, when the mesh is not all axis-aligned
  // rectangles (two triangles each, six indices in a row) of one colour
  // each. Without a texture they are filled in their colour.
  bool Draw(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t vertexCount,
            const int* indices, std::size_t indexCount);
  bool Draw(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
            const std::vector<int>& indices) {
    return Draw(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
  }

  // False when the box around `vertices` misses the clip area: nothing to draw.
  bool Visible(const SDL_Vertex* vertices, std::size_t count) const;

  // One rectangle's copy: where on the target, which part of the texture
  // (0..1), mirrored how, in which colour.
  struct Quad {
    SDL_FRect dst;
    float u0, v0, u1, v1;  // u0 > u1 or v0 > v1: mirrored
    SDL_Color color;
  };
  // The rectangle four vertices span, or none when they do not.
  static std::optional<Quad> Find(const SDL_Vertex* four);

  // The target pixels a rectangle covers: each edge on the pixel it starts
  // in, as SDL places copies, so that neighbouring pieces meet without a seam.
  static SDL_Rect Edges(const Quad& q);
  // What the renderer draws into now, in its pixels.
  SDL_Rect Area() const;

  // An opaque texture (blend mode none) blends while it is drawn with an
  // alpha below 255, for as long as this lives.
  class SeeThrough {
   public:
    SeeThrough(SDL_Texture* texture, Uint8 alpha);
    ~SeeThrough();
    SeeThrough(const SeeThrough&) = delete;
    SeeThrough& operator=(const SeeThrough&) = delete;

   private:
    SDL_Texture* texture_;
    bool switched_ = false;
  };

 private:
  void Fill(const Quad& q);
  void Copy(SDL_Texture* texture, int tw, int th, const Quad& q);
  void CopyPixels(SDL_Texture* from, const SDL_Rect& part, const SDL_Rect& dst,
                  const SDL_Rect& visible);

  SDL_Renderer* renderer_;
  SizedPictures& sized_;
  std::optional<SDL_Rect> clip_;
};

}  // namespace engine
