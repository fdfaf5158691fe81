#pragma once
// A circle of `radius` around `offset`; the larger of the x and y scales
// scales the radius.
//
//   auto* ball = obj->AddComponent<engine::CircleCollider2D>();
//   ball->SetRadius(0.25f);
//   ball->SetSharedMaterial(bouncy);
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  bool BuildShapes(ShapeBuilder2D& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
