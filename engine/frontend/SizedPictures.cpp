/*
 * Caches scaled, cropped and mirrored copies of textures, made on the renderer itself. Get only
 * records a size the first time and returns null, so callers must be able to draw the source
 * scaled; a repeat soon enough makes it Bake the copy. EndFrame advances the frame count that Get
 * and the expiry both measure by, and pixels_ follows the copies that really have a texture.
 */
#include "engine/frontend/SizedPictures.h"

#include <algorithm>
#include <vector>

namespace engine {

SizedPictures::~SizedPictures() {
  for (auto& [key, copy] : copies_)
    if (copy.texture) SDL_DestroyTexture(copy.texture);
}

SDL_Texture* SizedPictures::Get(SDL_Texture* source, const SDL_Rect& src, int width, int height,
                                int flip) {
  if (width <= 0 || height <= 0) return nullptr;
  const Key key{source, src.x, src.y, src.w, src.h, width, height, flip};
  auto [it, added] = copies_.try_emplace(key);
  Copy& copy = it->second;
  // Asked for in frame 5 and again in 6, a size is held; asked for in 5 and then 8, it starts
  // over. added is tested too, because a new entry's lastUsed of 0 would pass in frame 1.
  const bool held = !added && copy.lastUsed >= frame_ - 1;
  copy.lastUsed = frame_;
  if (copy.texture || !held) return copy.texture;
  // The entry stays and was just stamped, so the copy is made on a later request once there is
  // room.
  if (pixels_ + std::int64_t(width) * height > kMaxPixels) return nullptr;
  copy.texture = Bake(source, src, width, height, flip);
  if (copy.texture) pixels_ += std::int64_t(width) * height;
  return copy.texture;
}

SDL_Texture* SizedPictures::Bake(SDL_Texture* source, const SDL_Rect& src, int width, int height,
                                 int flip) {
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return nullptr;
  // Baking happens in the middle of a frame, so the target and clip in use are saved and put back
  // below.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The picture's own pixels, alpha and all; the draw blends them later.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_RenderCopyEx(renderer_, source, &src, nullptr, 0, nullptr,
                   static_cast<SDL_RendererFlip>(flip));
  // The source is still drawn directly elsewhere and needs its own blend mode back.
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(copy, blend);  // an opaque picture's copy is opaque too
  return copy;
}

void SizedPictures::Forget(SDL_Texture* source) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    // Taken before Drop, which erases the entry and makes its iterator invalid.
    auto next = std::next(it);
    if (std::get<0>(it->first) == source) Drop(it);
    it = next;
  }
}

void SizedPictures::Drop(std::map<Key, Copy>::iterator it) {
  if (it->second.texture) {
    // Subtracts the texture's real size, the same width times height that Get added; entries
    // without a texture were never counted.
    int w = 0, h = 0;
    SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
    pixels_ -= std::int64_t(w) * h;
    SDL_DestroyTexture(it->second.texture);
  }
  copies_.erase(it);
}

void SizedPictures::EndFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    auto next = std::next(it);
    // A copy last used in frame 10 is still kept at the end of frame 40 and goes at the end of 41.
    if (frame_ - it->second.lastUsed > kKeepFrames) Drop(it);
    it = next;
  }
  ++frame_;
}

}  // namespace engine
