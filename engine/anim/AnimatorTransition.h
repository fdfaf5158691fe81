#pragma once
// A transition between two animator states, declared by a scene's builder:
// it fires when all its conditions hold and, when it has one, once the
// source state's normalised time reaches exitTime.
//
//   anim->AddTransition("Idle", "Jump").WhenTrigger("Jump");
//   anim->AddTransition("Jump", "Idle").AtExitTime(1);
//   anim->AddTransition("", "Dizzy").When("hits", engine::AnimatorConditionMode::Greater, 2);
#include <string>
#include <vector>

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  // `If` holds for a set trigger or a true bool; a trigger is used up when
  // its transition fires.
  AnimatorTransition& WhenTrigger(std::string parameter) {
    return When(std::move(parameter), AnimatorConditionMode::If);
  }
  AnimatorTransition& WhenBool(std::string parameter, bool value) {
    return When(std::move(parameter),
                value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot);
  }
  AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorTransition& AtExitTime(float normalizedTime = 1) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
  }

  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = false;  // for any-state transitions
};

}  // namespace engine
