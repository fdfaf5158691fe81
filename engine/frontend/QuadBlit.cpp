/*
 * Turns a mesh of rectangles into SDL fills and copies. Draw passes each group of six indices
 * through QuadCorners and Find before anything reaches the renderer, so a refused mesh leaves the
 * target untouched for the caller to draw another way. Accepted rectangles go to Fill or Copy,
 * which snap them to whole pixels with Edges and cut them to Area. Copy asks the shared
 * SizedPictures for a picture already at the right size, and lets SDL scale the source when it
 * gets none.
 */
#include "engine/frontend/QuadBlit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

bool SameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

int Round(float v) { return static_cast<int>(std::lround(v)); }
int Floor(float v) { return static_cast<int>(std::floor(v)); }

// The four distinct vertices of two triangles that share a diagonal, in
// the order met; false when the six indices are not such a pair.
bool QuadCorners(const SDL_Vertex* v, std::size_t count, const int* six,
                 std::array<SDL_Vertex, 4>& out) {
  // seen holds the distinct vertex indices, met how often each came up. For 0,1,2,0,2,3 they end
  // as {0,1,2,3} and {2,1,2,1}, so vertices 0 and 2 are shared.
  std::array<int, 4> seen{};
  int n = 0;
  std::array<int, 4> met{};
  for (int i = 0; i < 6; ++i) {
    if (six[i] < 0 || static_cast<std::size_t>(six[i]) >= count) return false;
    int at = 0;
    while (at < n && seen[at] != six[i]) ++at;
    if (at == n) {
      if (n == 4) return false;
      seen[n++] = six[i];
    }
    ++met[at];
  }
  if (n != 4) return false;
  // The two shared vertices (met twice) must be opposite corners.
  std::array<int, 2> shared{};
  int s = 0;
  for (int i = 0; i < 4; ++i)
    if (met[i] == 2 && s < 2) shared[s++] = i;
  // Four distinct vertices can also be counted 3,1,1,1: triangles that repeat a single vertex,
  // refused here.
  if (s != 2) return false;
  const SDL_FPoint a = v[seen[shared[0]]].position, b = v[seen[shared[1]]].position;
  // The ends of a side agree in x or y, those of a diagonal in neither. Indices 0,1,2,0,1,3 share
  // the side 0-1 and are refused.
  if (Near(a.x, b.x) || Near(a.y, b.y)) return false;
  for (int i = 0; i < 4; ++i) out[i] = v[seen[i]];
  return true;
}

}  // namespace

std::optional<QuadBlit::Quad> QuadBlit::Find(const SDL_Vertex* v) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 0; i < 4; ++i) {
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  // At least a pixel each way, so no vertex can be near two opposite edges at once below.
  if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
  // Texture coordinates at the left/right and top/bottom edges; each vertex
  // must sit on its own corner and agree with them, and the colour must be one.
  float uLeft = -1, uRight = -1, vTop = -1, vBottom = -1;
  int corners = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& p = v[i];
    const bool left = Near(p.position.x, x0), right = Near(p.position.x, x1);
    const bool top = Near(p.position.y, y0), bottom = Near(p.position.y, y1);
    if (!(left || right) || !(top || bottom)) return std::nullopt;
    // One bit per corner: 1 top left, 2 top right, 4 bottom left, 8 bottom right. Two vertices on
    // one corner leave a bit unset, and the sum misses 0xf.
    corners |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
    float& u = left ? uLeft : uRight;
    float& w = top ? vTop : vBottom;
    // -1 marks an edge that has no coordinate yet. A picture turned by a quarter has u changing
    // down its left edge and fails here.
    if ((u >= 0 && !Near(u, p.tex_coord.x)) || (w >= 0 && !Near(w, p.tex_coord.y)))
      return std::nullopt;
    u = p.tex_coord.x;
    w = p.tex_coord.y;
    if (!SameColor(p.color, v[0].color)) return std::nullopt;
  }
  if (corners != 0xf) return std::nullopt;
  const float lo = std::min({uLeft, uRight, vTop, vBottom});
  const float hi = std::max({uLeft, uRight, vTop, vBottom});
  // A copy takes one part of the texture and cannot repeat it, so coordinates past 1 are refused,
  // with a little slack for rounding.
  if (lo < 0 || hi > 1.001f) return std::nullopt;
  return Quad{{x0, y0, x1 - x0, y1 - y0}, uLeft, vTop, uRight, vBottom, v[0].color};
}

bool QuadBlit::Draw(SDL_Texture* texture, const SDL_Vertex* v, std::size_t vertexCount,
                    const int* indices, std::size_t indexCount) {
  // An empty mesh is refused too, whereas rectangles wholly off the clip area count as drawn.
  if (indexCount == 0 || indexCount % 6 != 0) return false;
  std::vector<Quad> quads;
  quads.reserve(indexCount / 6);
  std::array<SDL_Vertex, 4> four;
  for (std::size_t i = 0; i < indexCount; i += 6) {
    if (!QuadCorners(v, vertexCount, indices + i, four)) return false;
    auto q = Find(four.data());
    if (!q) return false;
    quads.push_back(*q);
  }
  if (!texture) {
    for (const Quad& q : quads) Fill(q);
    return true;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  for (const Quad& q : quads) Copy(texture, tw, th, q);
  return true;
}

bool QuadBlit::Visible(const SDL_Vertex* v, std::size_t count) const {
  if (count == 0) return false;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (std::size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  const SDL_Rect area = Area();
  // Touching the border counts as visible, so the test leans towards drawing.
  return x1 >= float(area.x) && y1 >= float(area.y) && x0 <= float(area.x + area.w) &&
         y0 <= float(area.y + area.h);
}

SDL_Rect QuadBlit::Area() const {
  if (clip_) return *clip_;
  SDL_Rect all{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &all.w, &all.h);
  // A texture set as render target replaces the output size, since drawing then lands in it.
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
    SDL_QueryTexture(target, nullptr, nullptr, &all.w, &all.h);
  return all;
}

SDL_Rect QuadBlit::Edges(const Quad& q) {
  const int left = Floor(q.dst.x), top = Floor(q.dst.y);
  // The size comes from the floored edges, not from the width: 8.4 wide at x = 0.5 covers 8 pixels
  // (0 to 8), at x = 0.7 it covers 9 (0 to 9).
  return {left, top, Floor(q.dst.x + q.dst.w) - left, Floor(q.dst.y + q.dst.h) - top};
}

void QuadBlit::Fill(const Quad& q) {
  const SDL_Rect dst = Edges(q), area = Area();
  SDL_Rect visible;
  if (q.color.a == 0 || dst.w <= 0 || dst.h <= 0 || !SDL_IntersectRect(&dst, &area, &visible))
    return;
  SDL_SetRenderDrawBlendMode(renderer_, q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
  SDL_RenderFillRect(renderer_, &visible);
  // Blend mode is what the renderer is left in, whatever it was before.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void QuadBlit::Copy(SDL_Texture* texture, int tw, int th, const Quad& q) {
  const SDL_Rect dst = Edges(q), area = Area();
  SDL_Rect visible;
  if (dst.w <= 0 || dst.h <= 0 || !SDL_IntersectRect(&dst, &area, &visible)) return;
  // Mirrored quads run from high to low, but the source rectangle needs a positive size; the
  // direction is kept in flip instead.
  const float su0 = std::min(q.u0, q.u1), su1 = std::max(q.u0, q.u1);
  const float sv0 = std::min(q.v0, q.v1), sv1 = std::max(q.v0, q.v1);
  // At least one texel each way, so a very thin slice still has something to copy. For u 0.25 to
  // 0.5 of a 64 wide texture this is x = 16, w = 16.
  const SDL_Rect src{Round(su0 * tw), Round(sv0 * th), std::max(1, Round((su1 - su0) * tw)),
                     std::max(1, Round((sv1 - sv0) * th))};
  int flip = SDL_FLIP_NONE;
  if (q.u0 > q.u1) flip |= SDL_FLIP_HORIZONTAL;
  if (q.v0 > q.v1) flip |= SDL_FLIP_VERTICAL;
  // The picture's size on the screen, which holds while it moves by
  // fractions of a pixel (its edges' pixels alternate by one).
  const int width = std::max(1, Round(q.dst.w)), height = std::max(1, Round(q.dst.h));
  SDL_Texture* from = texture;
  SDL_Rect part = src;
  // Unmirrored and at its own size, the texture serves directly. Otherwise from may come back
  // null, and the drawing below falls back to SDL's scaling.
  if (flip != SDL_FLIP_NONE || src.w != width || src.h != height) {
    from = sized_.Get(texture, src, width, height, flip);
    part = {0, 0, width, height};
  }
  SDL_Texture* drawn = from ? from : texture;
  // Must stand before the draw calls and live past them: its destructor restores the blend mode
  // when Copy returns.
  SeeThrough blend(drawn, q.color.a);
  SDL_SetTextureColorMod(drawn, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(drawn, q.color.a);
  if (from)
    CopyPixels(from, part, dst, visible);
  else if (flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_, texture, &src, &q.dst);
  else
    SDL_RenderCopyExF(renderer_, texture, &src, &q.dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  // Colour and alpha belong to the texture, not to the draw call; left set, they would tint its
  // next use elsewhere.
  SDL_SetTextureColorMod(drawn, 255, 255, 255);
  SDL_SetTextureAlphaMod(drawn, 255);
}

// `part` of `from` pixel for pixel onto `dst`, only where it is `visible`;
// when `dst` is a pixel wider or taller than `part`, its last column or row
// is drawn again there.
void QuadBlit::CopyPixels(SDL_Texture* from, const SDL_Rect& part, const SDL_Rect& dst,
                          const SDL_Rect& visible) {
  auto piece = [&](int x, int y, int w, int h, int fromX, int fromY) {
    const SDL_Rect at{dst.x + x, dst.y + y, w, h};
    SDL_Rect shown;
    if (w <= 0 || h <= 0 || !SDL_IntersectRect(&at, &visible, &shown)) return;
    // The source moves by as much as the clip cut off: a piece at x = 3 clipped to start at 4
    // reads from its second column.
    const SDL_Rect cut{part.x + fromX + shown.x - at.x, part.y + fromY + shown.y - at.y, shown.w,
                       shown.h};
    SDL_RenderCopy(renderer_, from, &cut, &shown);
  };
  // The body, then the extra column, row and corner. With an 8x8 part on a 9x8 dst, the second
  // piece repeats column 7 and the last two have no height, so they draw nothing.
  const int w = std::min(part.w, dst.w), h = std::min(part.h, dst.h);
  piece(0, 0, w, h, 0, 0);
  piece(w, 0, dst.w - w, h, part.w - 1, 0);
  piece(0, h, w, dst.h - h, 0, part.h - 1);
  piece(w, h, dst.w - w, dst.h - h, part.w - 1, part.h - 1);
}

QuadBlit::SeeThrough::SeeThrough(SDL_Texture* texture, Uint8 alpha) : texture_(texture) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  // Only a texture that is truly in blend mode none gets switched, so the destructor never
  // overwrites another mode.
  if (!texture_ || alpha == 255 || SDL_GetTextureBlendMode(texture_, &mode) != 0 ||
      mode != SDL_BLENDMODE_NONE)
    return;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  switched_ = true;
}

QuadBlit::SeeThrough::~SeeThrough() {
  if (switched_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
}

}  // namespace engine
