#pragma once
// The last opaque flat-colour box painted in a frame and what has been
// painted over it since. Text whose drawn box lies wholly on the bare box
// can be copied as a line already blended onto that colour: the same
// pixels as blending it there, for the cost of a copy.
//
//   backdrop.Fill(visible, colour);          // an opaque flat box was painted
//   if (auto c = backdrop.Under(textBox)) ... // all of textBox shows bare colour c
//   backdrop.Cover(drawnBox);                // anything else painted
#include <SDL.h>

#include <optional>
#include <vector>

namespace engine {

class FlatBackdrop {
 public:
  // Past this many pieces painted over the box it is no longer followed,
  // so a busy screen does not pay for the checks.
  static constexpr std::size_t kMaxCovers = 256;

  void Fill(const SDL_Rect& visible, SDL_Color color);
  void Cover(const SDL_Rect& drawn);
  // The box's colour when every pixel of `box` still shows it bare.
  std::optional<SDL_Color> Under(const SDL_Rect& box) const;
  void Reset() { box_.reset(); }

 private:
  std::optional<SDL_Rect> box_;
  SDL_Color color_{};
  std::vector<SDL_Rect> covers_;  // painted over the box since it was filled
};

}  // namespace engine
