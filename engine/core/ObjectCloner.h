#pragma once
// Clones an object tree with all its components. Refs inside the clone that
// pointed into the original tree are pointed at the matching clone objects.
//
//   GameObject* copy = ObjectCloner::Clone(*original, targetScene);
//   // engine::Instantiate wraps this with placement and lifecycle calls.
namespace engine {

class CloneContext;
class GameObject;
class Scene;

class ObjectCloner {
 public:
  static GameObject* Clone(const GameObject& original, Scene& target);

 private:
  static GameObject* CloneTree(const GameObject& src, Scene& target, CloneContext& ctx);
};

}  // namespace engine
