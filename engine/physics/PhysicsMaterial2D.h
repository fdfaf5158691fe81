#pragma once
// Surface properties shared by colliders; assign it again after editing it so
// existing colliders pick up the change.
//
//   auto ice = std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{0.02f, 0});
//   floor->GetComponent<engine::BoxCollider2D>()->SetSharedMaterial(ice);
//   ball->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial(bouncy);
namespace engine {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;  // 0: no bounce, 1: keeps all its speed
};

}  // namespace engine
