#pragma once
// Hears of changes to watched transforms (Transform::SetWatched): a system
// that keeps its own copy of some poses (physics) learns which ones went
// stale instead of comparing all of them every step. Told after the change;
// one listener per engine (Engine::SetTransformListener).
//
//   class Mirror : public engine::TransformListener {
//     void OnTransformChanged(engine::Transform& t) override { stale_.push_back(&t); }
//   };
namespace engine {

class Transform;

class TransformListener {
 public:
  // `t`'s pose or parent changed, or its object's layer, scene or life; what
  // hangs below `t` moved with it.
  virtual void OnTransformChanged(Transform& t) = 0;

 protected:
  ~TransformListener() = default;
};

}  // namespace engine
