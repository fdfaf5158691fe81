#pragma once
// Built-in shapes: an object with a default volume and a flat picture of the
// shape, so it shows in a 2D view and answers 3D queries.
//
//   engine::GameObject* ball = engine::PrimitiveShape::Create(engine::PrimitiveType::Sphere, root);
//   ball->transform()->SetLocalPosition({0, 1.2f, 0});  // 1 unit across, SphereCollider r 0.5
#include <memory>

namespace engine {

class GameObject;
class Sprite;
class Transform;

enum class PrimitiveType { Sphere, Capsule };

class PrimitiveShape {
 public:
  // "Sphere": 1 across with a SphereCollider of radius 0.5. "Capsule": 1
  // across and 2 tall, with a BoxCollider of 1 x 2 x 1 around it.
  static GameObject* Create(PrimitiveType type, Transform* parent = nullptr);
  // The shared flat picture of a shape, white, tinted by the renderer.
  static std::shared_ptr<Sprite> ShapeSprite(PrimitiveType type);
};

}  // namespace engine
