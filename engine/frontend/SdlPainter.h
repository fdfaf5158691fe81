#pragma once
// Paints a DrawList with an SDL renderer: meshes of rectangles as texture
// copies or filled rectangles (QuadBlit), others through SDL_RenderGeometry, with their pictures
// (files decoded once, kept while the loaded scenes draw them and up to a
// cap after; run-time pixels uploaded again when they change, dropped with
// their texture), text lines rendered by SDL_ttf (kept while they are drawn,
// their faces a while longer; a line on a bare opaque flat box is copied as one
// already blended onto its colour), clears and clip rects. Textures are ARGB8888, the
// frame target's format, so copies need no conversion.
//
//   engine::SdlPainter painter(renderer);
//   SDL_SetRenderTarget(renderer, frameTexture);
//   painter.Paint(engine::SceneDrawer::Build({w, h}), h);
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/frontend/DrawList.h"
#include "engine/frontend/FlatBackdrop.h"
#include "engine/frontend/FontLibrary.h"
#include "engine/frontend/QuadBlit.h"
#include "engine/frontend/SizedPictures.h"

namespace engine {

class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer)
      : renderer_(renderer), sized_(renderer), blit_(renderer, sized_) {}
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Onto the renderer's current target, a screen `height` pixels tall
  // (the list's y runs up, SDL's down).
  void Paint(const DrawList& frame, int height);
  FontLibrary& fonts() { return fonts_; }
  const FontLibrary& fonts() const { return fonts_; }
  const SizedPictures& sized() const { return sized_; }

  // Text not drawn for this many frames gives its texture back (before its
  // font face may close).
  static constexpr long kTextKeepFrames = 120;
  static_assert(kTextKeepFrames < FontLibrary::kKeepFrames);
  // The loaded scenes changed: the picture files drawn so far are released
  // unless the new scenes draw them again. Decoded files are kept up to
  // kMaxFilePixels, past it the released ones drawn longest ago going first
  // (they decode again when next drawn); what the loaded scenes draw is never
  // dropped. The cap holds the hub's pictures through a lesson and back and
  // is reached within the first minutes of play, so the memory pictures take
  // stays the same from then on.
  void ScenesChanged();
  static constexpr std::int64_t kMaxFilePixels = 16 * 1024 * 1024;
  std::int64_t filePixels() const { return filePixels_; }
  std::int64_t releasedPixels() const { return releasedPixels_; }
  long fileDecodes() const { return fileDecodes_; }
  // Text pieces kept blended onto a flat colour, for copying.
  std::size_t textsOnBackdrops() const;
  std::size_t texts() const { return text_.size(); }

 private:
  struct Picture {
    std::weak_ptr<Texture2D> owner;
    const void* pixels = nullptr;
    SDL_Texture* texture = nullptr;
  };
  struct FilePicture {
    SDL_Texture* texture = nullptr;  // null: could not be loaded
    long lastUsed = 0;
    std::int64_t pixels = 0;
    long scenes = 0;  // the scenes' generation it was last drawn in
  };
  // A text piece in one colour already blended onto one flat colour.
  struct OnBackdrop {
    SDL_Color color;
    SDL_Color backdrop;
    SDL_Texture* texture = nullptr;
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
    SDL_Rect ink{0, 0, 0, 0};             // of the rendered line, in its pixels
    std::vector<OnBackdrop> onBackdrops;  // a few at most
  };
  static constexpr std::size_t kBackdropsPerText = 2;
  using TextKey = std::tuple<TTF_Font*, int, std::string>;

  SDL_Point ToSdl(Vector2 p) const;
  void SetClip(const DrawClip& clip);
  void PaintClear(const DrawClear& c);
  void PaintMesh(const DrawMesh& m);
  void PaintText(const DrawText& t);
  void LabelMissingPicture(const DrawMesh& m);
  static constexpr float kMissingLabelPixels = 12;
  SDL_Texture* PictureTexture(const PictureRef& ref);
  SDL_Texture* FileTexture(const std::string& contentPath);
  // Pictures go up at the level the texture mipmap limit asks for.
  SDL_Texture* Upload(int width, int height, const void* rgba);
  SDL_Texture* UploadLevel(int width, int height, const void* rgba);
  TextTexture* RenderedText(TTF_Font* font, int style, const std::string& text);
  // The piece drawn over `four` when it lies 1:1 on a bare flat box: the
  // piece blended onto the box's colour (made once), else null.
  SDL_Texture* OnBareBackdrop(TextTexture& text, const SDL_Vertex* four);
  SDL_Texture* BlendOnto(TextTexture& text, SDL_Color color, SDL_Color backdrop);
  // What a mesh just painted leaves for the text above it.
  void NoteMesh(bool blitted, bool flat, const std::vector<SDL_Vertex>& v,
                std::size_t indexCount);
  void NoteDrawn(const SDL_Vertex* v, std::size_t count, bool blitted);
  void NoteText(const TextTexture& text, const SDL_Vertex* four, bool blitted);
  void DestroyText(TextTexture& text);

  void Destroy(SDL_Texture* texture);
  void TrimFiles();

  SDL_Renderer* renderer_;
  SizedPictures sized_;
  QuadBlit blit_;
  FontLibrary fonts_;
  int height_ = 0;
  bool clippedAway_ = false;
  long frame_ = 0;
  std::map<const Texture2D*, Picture> runtime_;
  std::map<std::string, FilePicture> files_;
  std::int64_t filePixels_ = 0;
  std::int64_t releasedPixels_ = 0;  // of files not drawn by the loaded scenes
  long scenes_ = 0;                  // generation, one more at each change
  long fileDecodes_ = 0;
  std::map<std::string, std::string> descriptors_;  // texture resource -> picture file
  std::map<TextKey, TextTexture> text_;
  FlatBackdrop backdrop_;
};

}  // namespace engine
