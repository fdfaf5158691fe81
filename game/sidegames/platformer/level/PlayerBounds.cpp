/*
 * Compares the edges of the knight's box with the level's rectangle each frame and corrects one
 * side at a time. Start finds the parts and launches a routine that fills `_bounds`; until then
 * their zero size makes Update return early. Update hands ApplyBoundsBehavior a position flush
 * with the side that was crossed.
 */
#include "game/sidegames/platformer/level/PlayerBounds.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/platformer/Character.h"
#include "game/sidegames/platformer/level/LevelManager.h"

namespace game::sidegames::platformer::level {

void PlayerBounds::Start() {
  _player = GetComponent<engine::platformer::Character>();
  _boxCollider = GetComponent<engine::BoxCollider2D>();
  StartRoutine(GetBoundLater());
}

engine::Routine PlayerBounds::GetBoundLater() {
  co_await engine::WaitForSeconds{0.5};
  GetBound();
}

// Without a level manager `_bounds` keeps its zero size and no side is enforced. It is a copy, so
// a later change to LevelBounds needs another call.
void PlayerBounds::GetBound() {
  if (LevelManager* lm = LevelManager::Instance()) _bounds = lm->LevelBounds;
}

void PlayerBounds::ApplyBoundsBehavior(BoundsBehavior behavior,
                                       engine::Vector2 constrainedPosition) {
  if (behavior == BoundsBehavior::Kill)
    if (LevelManager* lm = LevelManager::Instance()) lm->KillPlayer();
  // Written after a kill as well, so a knight killed below also ends up at the bound.
  transform()->SetPosition({constrainedPosition.x, constrainedPosition.y, 0});
}

void PlayerBounds::Update() {
  engine::platformer::Character* player = _player.Get();
  engine::Vector3 size = _bounds.size;
  if ((player && player->isDead) || (size.x == 0 && size.y == 0 && size.z == 0)) return;
  engine::Vector3 scale = transform()->lossyScale();
  // Without a collider both halves are 0 and the object's position itself is held.
  engine::Vector2 box = _boxCollider ? _boxCollider->size() : engine::Vector2{0, 0};
  // A mirrored object has a negative scale; the absolute value keeps the half sizes positive.
  float halfHeight = box.y * std::fabs(scale.y) * 0.5f;
  float halfWidth = box.x * std::fabs(scale.x) * 0.5f;
  engine::Vector3 lo = _bounds.min(), hi = _bounds.max();
  auto at = [this] { return transform()->position(); };
  // Each side sees the corrections of the ones before it; a kill stops the rest.
  if (Above != BoundsBehavior::Nothing && at().y + halfHeight > hi.y)
    ApplyBoundsBehavior(Above, {at().x, hi.y - halfHeight});
  if (player && player->isDead) return;
  if (Below != BoundsBehavior::Nothing && at().y - halfHeight < lo.y)
    ApplyBoundsBehavior(Below, {at().x, lo.y + halfHeight});
  if (player && player->isDead) return;
  if (Right != BoundsBehavior::Nothing && at().x + halfWidth > hi.x)
    ApplyBoundsBehavior(Right, {hi.x - halfWidth, at().y});
  if (player && player->isDead) return;
  if (Left != BoundsBehavior::Nothing && at().x - halfWidth < lo.x)
    ApplyBoundsBehavior(Left, {lo.x + halfWidth, at().y});
}

}  // namespace game::sidegames::platformer::level
