#pragma once
// Hooks an enemy's clips call by name; they set the flags of the animator on
// this object's first child.
//
//   obj->SendMessage("landBaboon");   // "Land" true on the child's animator
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game::runner::enemies {

class BabunAnimationEvents : public engine::Behaviour<BabunAnimationEvents> {
 public:
  void startPatrolRight();
  void startPatrolLeft();
  void landBaboon();
  void startJumpBaboon();

  static void DeclareMethods(engine::MethodTable& t);

 private:
  engine::Animator* ChildAnimator() const;
};

}  // namespace game::runner::enemies
