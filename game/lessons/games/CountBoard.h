#pragma once
// Sizes and places of the counting board, which scale with the main camera's
// visible height (twice its orthographic size; 10 without an orthographic camera).
//
//   CountBoard::FitToView(bg->transform(), sprite.get());          // covers the view
//   CountBoard::ScaleToViewHeight(item->transform(), sprite.get(), 0.16f);
//   engine::Vector3 p = CountBoard::ScatteredPosition(used);
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace MathGame::Games {

class CountBoard {
 public:
  // The visible world height, or 0 without a main camera.
  static float ViewHeight();
  // Centred on the camera, scaled to cover the view with a 2% margin.
  static void FitToView(engine::Transform* t, const engine::Sprite* sprite);
  // Scaled so the picture is `fraction` of the view tall.
  static void ScaleToViewHeight(engine::Transform* t, const engine::Sprite* sprite, float fraction);
  // x in [-3.2, 3.2], y in [0.2, 2.6], at least 0.9 from every used point
  // (after 30 misses the next draw is taken as it is).
  static engine::Vector3 ScatteredPosition(const std::vector<engine::Vector3>& used);
};

}  // namespace MathGame::Games
