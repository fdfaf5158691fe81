/*
 * Turns a frame's command list into SDL renderer calls and keeps the textures they use from one
 * frame to the next. Paint walks the commands in order: a clip sets state for the commands after
 * it, a mesh goes to blit_ or, failing that, to SDL_RenderGeometry, and text is laid out from
 * cached line textures. What gets painted is reported to backdrop_, which PaintText then asks
 * whether a line lies on one flat colour, so drawing and reporting must keep the same order.
 * Unused textures are dropped at the end of Paint, through Destroy, so that sized_ loses its
 * copies too.
 */
#include "engine/frontend/SdlPainter.h"

#include "engine/frontend/QuadBlit.h"
#include "engine/frontend/SvgPicture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/TextureData.h"
#include "engine/util/ContentFolder.h"

namespace engine {
namespace {

// Clamps before scaling, so 1.7 gives 255 and cannot wrap round in the Uint8; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToColor(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Reads the fourth byte of each pixel as alpha and stops at the first one below 255; with no
// pixels the answer is true.
bool Opaque(const void* rgba, int width, int height) {
  const auto* p = static_cast<const std::uint8_t*>(rgba);
  const std::size_t n = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < n; ++i)
    if (p[i * 4 + 3] != 255) return false;
  return true;
}

// The part of a rendered line with any ink: all of it unless it has alpha to tell.
SDL_Rect InkBox(const SDL_Surface& s) {
  const SDL_Rect all{0, 0, s.w, s.h};
  // Pixels are read below as 32-bit words with an alpha mask, straight from memory. A surface that
  // does not allow this counts as ink all over, which can cover too much but not too little.
  if (s.format->BytesPerPixel != 4 || !s.format->Amask || SDL_MUSTLOCK(&s)) return all;
  int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
  for (int y = 0; y < s.h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x)
      if (row[x] & s.format->Amask) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        // Rows come in rising order, so the current y is already the largest.
        y0 = std::min(y0, y), y1 = y;
      }
  }
  // x1 is still -1 when no pixel had alpha, as in a line of spaces.
  if (x1 < 0) return {0, 0, 0, 0};
  // Both ends are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A file named relative to the folder of a resource path.
std::string Beside(const std::string& resource, const std::string& file) {
  // "ui/icons/a.tex" with "b.png" gives "ui/icons/b.png"; a resource without a slash gives the
  // file name alone.
  auto slash = resource.find_last_of('/');
  return slash == std::string::npos ? file : resource.substr(0, slash + 1) + file;
}

}  // namespace

// The body runs before the members are destroyed, so sized_ and the maps are still usable here.
// The renderer must outlive the painter, as its textures belong to it.
SdlPainter::~SdlPainter() {
  for (auto& [k, p] : runtime_) Destroy(p.texture);
  for (auto& [k, f] : files_) Destroy(f.texture);
  for (auto& [k, t] : text_) DestroyText(t);
}

// Frees the textures but leaves the entry in text_; Paint erases it right after.
void SdlPainter::DestroyText(TextTexture& text) {
  for (OnBackdrop& b : text.onBackdrops) Destroy(b.texture);
  text.onBackdrops.clear();
  Destroy(text.texture);
  text.texture = nullptr;
}

std::size_t SdlPainter::textsOnBackdrops() const {
  std::size_t n = 0;
  for (const auto& [k, t] : text_) n += t.onBackdrops.size();
  return n;
}

// Takes null, which stands for pictures that failed to load. sized_ must forget the texture first:
// its copies are keyed by this pointer, and a later texture at the same address would be handed
// the old picture's copies.
void SdlPainter::Destroy(SDL_Texture* texture) {
  if (!texture) return;
  sized_.Forget(texture);
  SDL_DestroyTexture(texture);
}

void SdlPainter::Paint(const DrawList& frame, int height) {
  height_ = height;
  // Advanced before any drawing, so whatever is used in this frame is stamped with its number and
  // the sweeps below see an age of 0.
  ++frame_;
  backdrop_.Reset();
  // Drops a clip left on the renderer or in blit_, and clears clippedAway_ from the last list.
  SetClip({});
  SDL_RenderSetViewport(renderer_, nullptr);
  for (const DrawCommand& c : frame.commands) {
    if (auto* clip = std::get_if<DrawClip>(&c)) {
      SetClip(*clip);
      continue;
    }
    // Tested after the clip branch, so that a later clip can end the skipping.
    if (clippedAway_) continue;
    if (auto* clear = std::get_if<DrawClear>(&c))
      PaintClear(*clear);
    else if (auto* mesh = std::get_if<DrawMesh>(&c))
      PaintMesh(*mesh);
    else if (auto* text = std::get_if<DrawText>(&c))
      PaintText(*text);
  }
  SetClip({});
  // runtime_ holds its owners weakly and does not keep them alive; once the last outside reference
  // is gone, the uploaded texture goes here.
  std::erase_if(runtime_, [this](auto& entry) {
    if (!entry.second.owner.expired()) return false;
    Destroy(entry.second.texture);
    return true;
  });
  for (auto it = text_.begin(); it != text_.end();) {
    // A line last drawn in frame 10 survives the sweep of frame 130 and goes in that of frame 131.
    if (frame_ - it->second.lastUsed <= kTextKeepFrames) {
      ++it;
      continue;
    }
    DestroyText(it->second);
    it = text_.erase(it);
  }
  sized_.EndFrame();
  // After the text sweep, because the keys of text_ hold font pointers and must not outlast their
  // faces.
  fonts_.EndFrame();
  TrimFiles();
}

// Raising the generation makes every file entry older than scenes_, so all the pixels held count
// as released. Nothing is freed yet: FileTexture takes pictures back as the new scenes draw them,
// and TrimFiles runs once a frame has been painted.
void SdlPainter::ScenesChanged() {
  ++scenes_;
  releasedPixels_ = filePixels_;
}

// Drops released pictures, longest undrawn first, until the total fits or none are left. With 18
// million pixels held, a cap of about 16.8 million and released pictures of 1 and 2 million, the
// older 1 million goes, 17 is still too much, and the other follows.
void SdlPainter::TrimFiles() {
  while (filePixels_ > kMaxFilePixels && releasedPixels_ > 0) {
    auto oldest = files_.end();
    // Entries without a texture are passed over: they hold no pixels, and keeping them remembers
    // that the file failed to load.
    for (auto it = files_.begin(); it != files_.end(); ++it)
      if (it->second.texture && it->second.scenes < scenes_ &&
          (oldest == files_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == files_.end()) return;
    // Both totals include this picture, since a released one is also a held one.
    filePixels_ -= oldest->second.pixels;
    releasedPixels_ -= oldest->second.pixels;
    Destroy(oldest->second.texture);
    files_.erase(oldest);
  }
}

// Rounds y before flipping it, so areas sharing an edge in the list share it on screen too: with a
// height of 720, y = 100.4 becomes 620.
SDL_Point SdlPainter::ToSdl(Vector2 p) const {
  return {static_cast<int>(std::lround(p.x)), height_ - static_cast<int>(std::lround(p.y))};
}

void SdlPainter::SetClip(const DrawClip& clip) {
  clippedAway_ = false;
  blit_.SetClip(std::nullopt);
  if (!clip.area) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // The flip makes yMax the top edge. At height 720 an area of x 10 to 110 and y 20 to 70 becomes
  // a 100 by 50 rectangle at (10, 650).
  SDL_Point lo = ToSdl({clip.area->xMin(), clip.area->yMax()});
  SDL_Point hi = ToSdl({clip.area->xMax(), clip.area->yMin()});
  SDL_Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // An area can round away to nothing, as x 10.0 to 10.3 does. The renderer's clip is then left as
  // it was, because Paint draws nothing until the next clip.
  clippedAway_ = r.w <= 0 || r.h <= 0;
  if (clippedAway_) return;
  SDL_RenderSetClipRect(renderer_, &r);
  // blit_ needs the same rectangle as the renderer, since its Area() decides what is reported to
  // backdrop_.
  blit_.SetClip(r);
}

void SdlPainter::PaintClear(const DrawClear& c) {
  SDL_Point lo = ToSdl({c.area.xMin(), c.area.yMax()});
  SDL_Point hi = ToSdl({c.area.xMax(), c.area.yMin()});
  SDL_Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  SDL_Color k = ToColor(c.color);
  // A clear replaces what is there, alpha included, instead of blending over it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
  SDL_RenderFillRect(renderer_, &r);
  const SDL_Rect area = blit_.Area();
  SDL_Rect visible;
  // Pixels outside the clip were not filled, so only the overlap is recorded as flat.
  if (SDL_IntersectRect(&r, &area, &visible)) backdrop_.Fill(visible, k);
}

void SdlPainter::PaintMesh(const DrawMesh& m) {
  // Null means either no picture or one that could not be loaded; m.picture.empty() tells them
  // apart further down.
  SDL_Texture* texture = m.picture.empty() ? nullptr : PictureTexture(m.picture);
  SDL_Color k = ToColor(m.color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured meshes blend by it
  std::vector<SDL_Vertex> v;
  v.reserve(m.vertices.size());
  for (const DrawVertex& p : m.vertices)
    v.push_back({{p.position.x, static_cast<float>(height_) - p.position.y}, k, {p.uv.x, p.uv.y}});
  const bool blitted = blit_.Draw(texture, v, m.indices);
  if (!blitted) {
    // Nothing in view: there is nothing to record and no label to draw.
    if (!blit_.Visible(v.data(), v.size())) return;
    // Named so that it lives until the end of the block; a temporary would be gone before
    // SDL_RenderGeometry runs.
    QuadBlit::SeeThrough blend(texture, k.a);
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()),
                       m.indices.data(), static_cast<int>(m.indices.size()));
  }
  // The box of a picture that failed to load is not passed as flat, although it is drawn without a
  // texture.
  NoteMesh(blitted, !texture && m.picture.empty(), v, m.indices.size());
  if (!texture && !m.picture.empty()) LabelMissingPicture(m);
}

void SdlPainter::NoteMesh(bool blitted, bool flat, const std::vector<SDL_Vertex>& v,
                          std::size_t indexCount) {
  // Two triangles over four corners, copied without a texture and fully opaque, leave one known
  // colour that later text can be blended onto. Anything else goes to NoteDrawn and ends the
  // bareness of what it touches.
  if (blitted && flat && v.size() == 4 && indexCount == 6)
    if (auto q = QuadBlit::Find(v.data()); q && q->color.a == 255) {
      const SDL_Rect edges = QuadBlit::Edges(*q), area = blit_.Area();
      SDL_Rect visible;
      if (SDL_IntersectRect(&edges, &area, &visible)) backdrop_.Fill(visible, q->color);
      return;
    }
  NoteDrawn(v.data(), v.size(), blitted);
}

// A line copied pixel for pixel leaves all but its ink bare (the rest of
// its box is see-through, or the box's own colour when copied blended onto it).
void SdlPainter::NoteText(const TextTexture& text, const SDL_Vertex* four, bool blitted) {
  if (blitted)
    if (auto q = QuadBlit::Find(four)) {
      const SDL_Rect edges = QuadBlit::Edges(*q);
      // The ink box was measured on the upright line at its own size, so a scaled or mirrored copy
      // cannot use it. For a line copied to (100, 50) with ink {2, 4, 30, 12}, the area covered is
      // 30 by 12 at (102, 54).
      if (edges.w == text.width && edges.h == text.height && q->u0 < q->u1 && q->v0 < q->v1)
        return backdrop_.Cover(
            {edges.x + text.ink.x, edges.y + text.ink.y, text.ink.w, text.ink.h});
    }
  NoteDrawn(four, 4, blitted);
}

// Whatever else is painted is no longer bare: a copied rectangle on the
// pixels it was copied to, anything else on every pixel its box touches.
void SdlPainter::NoteDrawn(const SDL_Vertex* v, std::size_t count, bool blitted) {
  // The box below starts from v[0], which needs at least one vertex.
  if (count == 0) return;
  if (blitted && count == 4)
    if (auto q = QuadBlit::Find(v)) return backdrop_.Cover(QuadBlit::Edges(*q));
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (std::size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  // Rounds outwards, so partly touched pixels count: x from 10.2 to 20.7 gives left 10 and width
  // 11.
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  backdrop_.Cover({left, top, static_cast<int>(std::ceil(x1)) - left,
                   static_cast<int>(std::ceil(y1)) - top});
}

// A picture that is missing or does not decode keeps its box in the sprite's
// colour, named like the stand-in of a sprite without a picture.
void SdlPainter::LabelMissingPicture(const DrawMesh& m) {
  if (m.vertices.empty() || m.color.a <= 0) return;
  // Stays in the list's upward y, unlike the vertices in PaintMesh, because PaintText flips the
  // anchor itself.
  Vector2 low = m.vertices.front().position, high = low;
  for (const DrawVertex& p : m.vertices) {
    low = {std::min(low.x, p.position.x), std::min(low.y, p.position.y)};
    high = {std::max(high.x, p.position.x), std::max(high.y, p.position.y)};
  }
  // Half the box's height, up to the limit: a box 40 tall gets 12, one 16 tall gets 8, and one 10
  // tall would get 5, which is under 6 and so gets no label.
  const float pixels = std::min(kMissingLabelPixels, (high.y - low.y) * 0.5f);
  std::string name = m.picture.texture         ? m.picture.texture->name
                     : !m.picture.file.empty() ? m.picture.file
                                               : m.picture.textureResource;
  // Keeps the bare name: "ui/icons/star.png" is shown as "star".
  name = std::filesystem::path(name).stem().string();
  if (name.empty() || pixels < 6) return;
  const Color c = m.color;
  // Weighted as the eye sees brightness, to pick the contrasting text colour: pure green gives
  // 0.587 and black text, pure blue 0.114 and white text.
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  DrawText text;
  text.runs.push_back({name, luma > 0.5f ? Color{0, 0, 0, c.a} : Color{1, 1, 1, c.a}});
  text.pixelSize = pixels;
  text.anchor = (low + high) * 0.5f;
  text.align = 0.5f;
  PaintText(text);
}

// Works in two passes, because the scale and the starting x depend on the width of all the pieces
// together. The pointers kept between the passes stay valid: text_ is a std::map, which does not
// move its entries, and it is swept only at the end of Paint.
void SdlPainter::PaintText(const DrawText& t) {
  int pixels = std::clamp(static_cast<int>(std::lround(t.pixelSize)), 1, 512);
  TTF_Font* primary = fonts_.Face(t.font, pixels);
  if (!primary) return;
  struct Piece {
    TextTexture* text;
    int ascent;
    SDL_Color color;
  };
  std::vector<Piece> pieces;
  int total = 0;
  for (const TextRun& run : t.runs) {
    int style = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0) |
                (run.underline ? TTF_STYLE_UNDERLINE : 0);
    // A run may need several faces, so each segment brings its own font, and its ascent is kept to
    // line it up later.
    for (auto& seg : fonts_.Split(run.text, t.font, pixels)) {
      TextTexture* rendered = RenderedText(seg.font, style, seg.text);
      if (!rendered) continue;
      pieces.push_back({rendered, TTF_FontAscent(seg.font), ToColor(run.color)});
      // Summed at the font's own size. A total of 300 in a room of 200 gives a scale of 2/3, and
      // with align 0.5 the line then starts 100 left of the anchor.
      total += rendered->width;
    }
  }
  // Wider than its room as the font draws it: smaller, on the same anchor.
  const float scale =
      t.room > 0 && static_cast<float>(total) > t.room ? t.room / static_cast<float>(total) : 1;
  // Text space: x along the baseline, y down the glyphs; the primary face's
  // line box is centred on the anchor.
  float x = -t.align * static_cast<float>(total) * scale;
  // For a height of 20 and an ascent of 15 this is 5, so the baseline lies 5 below the anchor.
  float baseline = (-TTF_FontHeight(primary) / 2.0f + TTF_FontAscent(primary)) * scale;
  // ty grows downwards, hence the minus along t.up. Any turn of the text comes in through t.right
  // and t.up, and the flip to SDL's y is done last.
  auto place = [&](float tx, float ty) {
    Vector2 p = t.anchor + t.right * tx - t.up * ty;
    return SDL_FPoint{p.x, static_cast<float>(height_) - p.y};
  };
  for (const Piece& piece : pieces) {
    float w = static_cast<float>(piece.text->width) * scale;
    float h = static_cast<float>(piece.text->height) * scale;
    // Hangs every piece from the same baseline: where the primary face with ascent 15 starts at
    // -10, a face with ascent 12 starts at -7.
    float top = baseline - static_cast<float>(piece.ascent) * scale;
    // A segment without a texture draws nothing but still moves x on by its width below.
    if (piece.text->texture) {
      SDL_Vertex v[4] = {{place(x, top), piece.color, {0, 0}},
                         {place(x + w, top), piece.color, {1, 0}},
                         {place(x + w, top + h), piece.color, {1, 1}},
                         {place(x, top + h), piece.color, {0, 1}}};
      const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_Texture* drawn = piece.text->texture;
      if (SDL_Texture* blended = OnBareBackdrop(*piece.text, v)) {
        drawn = blended;
        // The blended texture already contains the text colour; white corners keep it from being
        // tinted twice.
        for (SDL_Vertex& corner : v) corner.color = {255, 255, 255, 255};
      }
      const bool blitted = blit_.Draw(drawn, v, 4, idx, 6);
      if (!blitted) SDL_RenderGeometry(renderer_, drawn, v, 4, idx, 6);
      // Must come after OnBareBackdrop has asked about these pixels, since the line's own ink ends
      // their bareness.
      NoteText(*piece.text, v, blitted);
    }
    x += w;
  }
}

SDL_Texture* SdlPainter::OnBareBackdrop(TextTexture& text, const SDL_Vertex* four) {
  const auto q = QuadBlit::Find(four);
  // Copied pixel for pixel, upright and opaque, as a blend of it would be.
  if (!q || q->color.a != 255 || q->u0 > q->u1 || q->v0 > q->v1 ||
      std::lround(q->dst.w) != text.width || std::lround(q->dst.h) != text.height)
    return nullptr;
  // Only the part inside the clip has to be bare, as the rest will not show. Null sends PaintText
  // back to the ordinary blended draw.
  const SDL_Rect edges = QuadBlit::Edges(*q), area = blit_.Area();
  SDL_Rect visible;
  if (!SDL_IntersectRect(&edges, &area, &visible)) return nullptr;
  const auto backdrop = backdrop_.Under(visible);
  return backdrop ? BlendOnto(text, q->color, *backdrop) : nullptr;
}

// Through the renderer's own blend, so the pixels are those a blend onto the
// box would give.
SDL_Texture* SdlPainter::BlendOnto(TextTexture& text, SDL_Color color, SDL_Color backdrop) {
  auto same = [](SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  // The text comes from the entry itself, so the two colours are enough to identify a blend.
  for (const OnBackdrop& b : text.onBackdrops)
    if (same(b.color, color) && same(b.backdrop, backdrop)) return b.texture;
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, text.width, text.height);
  if (!made) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  // Making a texture the render target resets the clip, so it is saved here and put back once the
  // old target is set again.
  SDL_RenderGetClipRect(renderer_, &clip);
  // The rectangle alone cannot tell a disabled clip from an empty one.
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, made);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetTextureColorMod(text.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(text.texture, color.a);
  SDL_RenderCopy(renderer_, text.texture, nullptr, nullptr);
  // The white line texture is shared by all colours of this text, so the tint must not stay on it.
  SDL_SetTextureColorMod(text.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(text.texture, 255);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
  // The blend made first goes first, however recently it was drawn. A line that keeps changing
  // between three colour pairs is therefore blended anew each time.
  if (text.onBackdrops.size() >= kBackdropsPerText) {
    Destroy(text.onBackdrops.front().texture);
    text.onBackdrops.erase(text.onBackdrops.begin());
  }
  text.onBackdrops.push_back({color, backdrop, made});
  return made;
}

// Renders in white and leaves colour out of the key, so one texture serves every colour and is
// tinted when drawn. The pointer returned stays valid until Paint's sweep drops the entry.
SdlPainter::TextTexture* SdlPainter::RenderedText(TTF_Font* font, int style,
                                                        const std::string& text) {
  TextKey key{font, style, text};
  auto it = text_.find(key);
  if (it == text_.end()) {
    TextTexture made;
    TTF_SetFontStyle(font, style);
    // Measured first, so that a line that fails to render still has a width to advance by. The
    // style must be set before this, as it can change the width.
    TTF_SizeUTF8(font, text.c_str(), &made.width, &made.height);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})) {
      made.texture = SDL_CreateTextureFromSurface(renderer_, s);
      made.width = s->w;
      made.height = s->h;
      made.ink = InkBox(*s);
      SDL_FreeSurface(s);
      if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    // The face is shared with other users of fonts_, so the style does not stay on it.
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    // A failed render is stored as well and is not tried again while the entry lives.
    it = text_.emplace(std::move(key), made).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// Tries a texture object first, then a file path, then a texture resource that names its image.
SDL_Texture* SdlPainter::PictureTexture(const PictureRef& ref) {
  if (const auto& tex = ref.texture) {
    // Without pixels of its own, the texture is drawn from its image file, looked up in the folder
    // of its name.
    if (!tex->hasPixels()) return FileTexture(Beside(tex->name, tex->image));
    Picture& p = runtime_[tex.get()];
    // A new texture at a reused address, or new pixels, need a new upload.
    if (p.owner.lock() != tex || p.pixels != tex->pixels().data()) {
      Destroy(p.texture);
      p = {tex, tex->pixels().data(), Upload(tex->width(), tex->height(), tex->pixels().data())};
    }
    return p.texture;
  }
  if (!ref.file.empty()) return FileTexture(ref.file);
  // The answer is kept even when the resource names no image, so each resource is loaded once.
  auto it = descriptors_.find(ref.textureResource);
  if (it == descriptors_.end()) {
    auto tex = Texture2D::Load(ref.textureResource);
    std::string file = tex && !tex->image.empty() ? Beside(ref.textureResource, tex->image) : "";
    it = descriptors_.emplace(ref.textureResource, file).first;
  }
  return it->second.empty() ? nullptr : FileTexture(it->second);
}

// Returns the cached texture or decodes the file on first use. Failures are cached as null, so a
// bad path is logged once and not read again every frame.
SDL_Texture* SdlPainter::FileTexture(const std::string& contentPath) {
  if (auto it = files_.find(contentPath); it != files_.end()) {
    FilePicture& f = it->second;
    // Compared before f.scenes is updated, so a picture is taken off the released total once per
    // generation, at its first draw.
    if (f.scenes < scenes_) releasedPixels_ -= f.pixels;  // in use again
    f.lastUsed = frame_;
    f.scenes = scenes_;
    return f.texture;
  }
  SDL_Texture* texture = nullptr;
  std::int64_t pixels = 0;
  if (!Resources::IsAllowedPath(contentPath)) {
    Log::Error("[SdlPainter] Refused picture path " + contentPath);
  } else {
    auto path = ContentFolder::Locate(contentPath);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::string why;
    // Reading a stream that did not open only gave empty bytes; checking here logs the file as
    // missing, not as undecodable.
    if (!in.is_open())
      Log::Error("[SdlPainter] Missing picture " + path.string());
    else if (auto image = SvgPicture::IsSvg(bytes) ? SvgPicture::Decode(bytes, &why)
                                                   : TextureData::Decode(bytes, &why)) {
      ++fileDecodes_;
      texture = Upload(image->width, image->height, image->rgba.data());
      // Widened before multiplying. This is the decoded size, even when Upload then sends a
      // smaller level, and it stays 0 without a texture.
      if (texture) pixels = std::int64_t(image->width) * image->height;
    }
    else
      Log::Error("[SdlPainter] Cannot decode " + path.string() + ": " + why);
  }
  // Stamped with the current generation, so the new picture is not among the released ones.
  files_[contentPath] = {texture, frame_, pixels, scenes_};
  filePixels_ += pixels;
  return texture;
}

// The reduced level is a local that must live until UploadLevel has copied it. The limit is read
// at upload time, so textures already made keep their size.
SDL_Texture* SdlPainter::Upload(int width, int height, const void* rgba) {
  if (QualitySettings::globalTextureMipmapLimit() > 0) {
    TextureData level =
        QualitySettings::ApplyMipmapLimit(width, height, static_cast<const std::uint8_t*>(rgba));
    return UploadLevel(level.width, level.height, level.rgba.data());
  }
  return UploadLevel(width, height, rgba);
}

SDL_Texture* SdlPainter::UploadLevel(int width, int height, const void* rgba) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t) {
    Log::Error(std::string("[SdlPainter] Cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  // RGBA32 names a byte order and ARGB8888 a packed 32-bit value, so the channels are reordered
  // into a buffer of its own; the caller's pixels stay untouched. Rows are tightly packed, hence
  // width * 4 as the pitch.
  std::vector<std::uint8_t> argb(static_cast<std::size_t>(width) * height * 4);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4);
  SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
  // An opaque picture is copied, not blended: far cheaper in software.
  SDL_SetTextureBlendMode(t, Opaque(rgba, width, height) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace engine
