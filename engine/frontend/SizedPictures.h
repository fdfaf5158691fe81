#pragma once
// Copies of pictures at the size they are drawn on the screen, so that a
// picture whose on-screen size holds from one frame to the next is scaled
// (and mirrored) once and then copied pixel for pixel: SDL's software
// renderer otherwise scales it again every frame, through a temporary
// surface as large as the picture on the screen.
//
//   SDL_Texture* copy = sized.Get(texture, src, w, h, flip);  // null: draw it scaled this frame
//   sized.EndFrame();                                         // once per painted frame
//
// Bounded: a copy not drawn for kKeepFrames frames is dropped, and the
// copies together hold at most kMaxPixels pixels; past that, pictures are
// drawn scaled until some copies have gone.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

namespace engine {

class SizedPictures {
 public:
  explicit SizedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SizedPictures();
  SizedPictures(const SizedPictures&) = delete;
  SizedPictures& operator=(const SizedPictures&) = delete;

  // `src` of `source` at `width` x `height` with `flip`; made when the same
  // size was asked for in the frame before. The renderer's target, viewport
  // and clip are as before the call.
  SDL_Texture* Get(SDL_Texture* source, const SDL_Rect& src, int width, int height, int flip);
  // Before `source` is destroyed: its copies go with it.
  void Forget(SDL_Texture* source);
  void EndFrame();

  std::size_t count() const { return copies_.size(); }
  std::int64_t pixels() const { return pixels_; }

  static constexpr long kKeepFrames = 30;
  static constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

 private:
  using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int, int>;
  struct Copy {
    SDL_Texture* texture = nullptr;  // null: asked for once, not made yet
    long lastUsed = 0;
  };
  SDL_Texture* Bake(SDL_Texture* source, const SDL_Rect& src, int width, int height, int flip);
  void Drop(std::map<Key, Copy>::iterator it);

  SDL_Renderer* renderer_;
  std::map<Key, Copy> copies_;
  std::int64_t pixels_ = 0;
  long frame_ = 1;
};

}  // namespace engine
