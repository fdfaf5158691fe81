/*
 * Answers from rectangles alone whether a box still shows one untouched colour: Fill starts
 * afresh, Cover lists what lands on it, and Under gives nullopt whenever that is in doubt.
 */
#include "engine/frontend/FlatBackdrop.h"

namespace engine {
namespace {

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void FlatBackdrop::Fill(const SDL_Rect& visible, SDL_Color color) {
  covers_.clear();
  if (visible.w <= 0 || visible.h <= 0 || color.a != 255) {
    box_.reset();
    return;
  }
  box_ = visible;
  color_ = color;
}

void FlatBackdrop::Cover(const SDL_Rect& drawn) {
  if (!box_ || drawn.w <= 0 || drawn.h <= 0 || !SDL_HasIntersection(&*box_, &drawn)) return;
  // The size is tested before the push, so 256 covers are held and the next one gives up the box.
  if (Contains(drawn, *box_) || covers_.size() >= kMaxCovers) {
    box_.reset();
    covers_.clear();
    return;
  }
  covers_.push_back(drawn);
}

std::optional<SDL_Color> FlatBackdrop::Under(const SDL_Rect& box) const {
  if (!box_ || box.w <= 0 || box.h <= 0 || !Contains(*box_, box)) return std::nullopt;
  for (const SDL_Rect& c : covers_)
    if (SDL_HasIntersection(&c, &box)) return std::nullopt;
  return color_;
}

}  // namespace engine
