#pragma once
// Holds the knight inside the level's bounds, or kills it at a side, once
// the bounds are copied from the level manager half a second after start.
//
//   auto* b = knight->AddComponent<PlayerBounds>();
//   b->Below = BoundsBehavior::Kill;  b->Left = b->Right = BoundsBehavior::Constrain;
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {
class BoxCollider2D;
}
namespace engine::platformer {
class Character;
}

namespace game::sidegames::platformer::level {

enum class BoundsBehavior { Nothing = 0, Constrain = 1, Kill = 2 };

class PlayerBounds : public engine::Behaviour<PlayerBounds> {
 public:
  BoundsBehavior Above = BoundsBehavior::Nothing;
  BoundsBehavior Below = BoundsBehavior::Nothing;
  BoundsBehavior Left = BoundsBehavior::Nothing;
  BoundsBehavior Right = BoundsBehavior::Nothing;

  engine::Bounds _bounds{{0, 0, 0}, {0, 0, 0}};
  engine::Ref<engine::platformer::Character> _player;
  engine::Ref<engine::BoxCollider2D> _boxCollider;

  void GetBound();
  void ApplyBoundsBehavior(BoundsBehavior behavior, engine::Vector2 constrainedPosition);

  void Start() override;
  void Update() override;

 private:
  engine::Routine GetBoundLater();
};

}  // namespace game::sidegames::platformer::level
