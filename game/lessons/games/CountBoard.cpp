/*
 * Converts the main camera's view into scales for backgrounds and items, and draws random places
 * for scattered items. Both scaling methods build on ViewHeight and leave the transform untouched
 * when the camera, the sprite or a usable sprite size is missing.
 */
#include "game/lessons/games/CountBoard.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace MathGame::Games {
namespace {

constexpr float kTiny = 0.0001f;

// With no used points this is true, so the first draw is accepted at once.
bool FarFromAll(engine::Vector3 p, const std::vector<engine::Vector3>& used) {
  return std::all_of(used.begin(), used.end(),
                     [p](engine::Vector3 u) { return engine::Vector3::Distance(p, u) >= 0.9f; });
}

engine::Vector3 Draw() {
  return {engine::Random::Range(-3.2f, 3.2f), engine::Random::Range(0.2f, 2.6f), 0};
}

}  // namespace

float CountBoard::ViewHeight() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return 0;
  return cam->orthographic() ? cam->orthographicSize() * 2 : 10;
}

void CountBoard::FitToView(engine::Transform* t, const engine::Sprite* sprite) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || !sprite) return;
  const engine::Vector2 size = sprite->size();
  if (size.x <= kTiny || size.y <= kTiny) return;
  const float h = ViewHeight();
  const engine::Vector3 c = cam->transform()->position();
  t->SetPosition({c.x, c.y, 0});
  // The larger ratio covers both directions: for a view of 16 by 10 and a picture of 4 by 5 the
  // ratios are 4 and 2, giving 4.08 with the margin.
  const float s = std::max(h * cam->aspect() / size.x, h / size.y) * 1.02f;
  t->SetLocalScale({s, s, s});
}

void CountBoard::ScaleToViewHeight(engine::Transform* t, const engine::Sprite* sprite,
                                   float fraction) {
  if (!engine::Camera::main() || !sprite || sprite->size().y <= kTiny) return;
  const float s = ViewHeight() * fraction / sprite->size().y;
  t->SetLocalScale({s, s, s});
}

engine::Vector3 CountBoard::ScatteredPosition(const std::vector<engine::Vector3>& used) {
  // The tries are bounded because a crowded board may have no free spot left, and an open loop
  // would then never end.
  for (int attempt = 0; attempt < 30; ++attempt)
    if (engine::Vector3 p = Draw(); FarFromAll(p, used)) return p;
  return Draw();
}

}  // namespace MathGame::Games
