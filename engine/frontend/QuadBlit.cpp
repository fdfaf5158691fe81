#include "engine/frontend/QuadBlit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

bool QuadBlit::TryDraw(SDL_Renderer* renderer, SDL_Texture* texture,
                       const std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
  if (!texture || v.size() != 4 || indices.size() != 6) return false;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const auto& p : v) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
  }
  if (x1 - x0 < 1 || y1 - y0 < 1) return false;
  // Texture coordinates at the left/right and top/bottom edges; each vertex
  // must sit on a corner and agree with them, and the colour must be one.
  float uLeft = -1, uRight = -1, vTop = -1, vBottom = -1;
  for (const auto& p : v) {
    const bool left = Near(p.position.x, x0), right = Near(p.position.x, x1);
    const bool top = Near(p.position.y, y0), bottom = Near(p.position.y, y1);
    if (!(left || right) || !(top || bottom)) return false;
    float& u = left ? uLeft : uRight;
    float& w = top ? vTop : vBottom;
    if ((u >= 0 && !Near(u, p.tex_coord.x)) || (w >= 0 && !Near(w, p.tex_coord.y))) return false;
    u = p.tex_coord.x;
    w = p.tex_coord.y;
    if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
        p.color.a != v[0].color.a)
      return false;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  const float su0 = std::min(uLeft, uRight), su1 = std::max(uLeft, uRight);
  const float sv0 = std::min(vTop, vBottom), sv1 = std::max(vTop, vBottom);
  if (su0 < 0 || sv0 < 0 || su1 > 1.001f || sv1 > 1.001f) return false;
  const SDL_Rect src{static_cast<int>(std::lround(su0 * tw)),
                     static_cast<int>(std::lround(sv0 * th)),
                     std::max(1, static_cast<int>(std::lround((su1 - su0) * tw))),
                     std::max(1, static_cast<int>(std::lround((sv1 - sv0) * th)))};
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  int flip = SDL_FLIP_NONE;
  if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
  if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
  const SDL_Color k = v[0].color;
  SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(texture, k.a);
  SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

}  // namespace engine
