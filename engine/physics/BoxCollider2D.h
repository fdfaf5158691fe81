#pragma once
// A box of `size` centred on `offset`, turned and scaled with its transform.
//
//   auto* box = crate->AddComponent<engine::BoxCollider2D>();
//   box->SetSize({1, 0.5f});  box->SetOffset({0, 0.25f});
//   engine::Bounds b = box->bounds();
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  bool BuildShapes(ShapeBuilder2D& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
