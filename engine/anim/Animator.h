#pragma once
// Animator states by name with lengths and loop flags, parameters and the
// transitions between states. Nothing is drawn: the model is which state
// plays and how far it is, which the game reads and waits on.
//
//   auto* a = door->AddComponent<engine::Animator>();
//   a->AddState("Closed", 0.5f).AddState("Open", 1.2f).AddTransition("Closed", "Open");
//   a->Play("Open", 0, 0);  if (a->GetCurrentAnimatorStateInfo(0).IsName("Open")) ...
//
// The animator advances in its own Update by game time (unscaled time when
// updateMode is UnscaledTime) times `speed`, then checks transitions: any-
// state ones first, then the current state's, in declaration order; at most
// one fires per update. normalizedTime keeps counting past 1 (rounded down, it
// counts the times the state has run), for looping and other states alike.
// There is one layer, 0.
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorTransition.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  float speed = 1;
  // Matches the short name or "Base Layer." + name.
  bool IsName(std::string_view stateName) const;
};

class Animator : public Behaviour<Animator> {
 public:
  static constexpr float kCurrentTime = -std::numeric_limits<float>::infinity();

  // ---- building (the scene's data) ----
  // The first state added is the default one until SetDefaultState.
  Animator& AddState(std::string name, float length, bool loop = false);
  void SetDefaultState(std::string name);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
  }
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  bool HasState(std::string_view name) const;

  // ---- playing ----
  // Switches to `state` at once. normalizedTime kCurrentTime: keep the time
  // when it is the current state, else start at 0. Unknown states and layers
  // are logged as warnings and change nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kCurrentTime);
  void CrossFade(std::string_view state, float /*transitionDuration*/, int layer = -1) {
    Play(state, layer);
  }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  int layerCount() const { return 1; }
  // Back to the default state at time 0, parameters at their defaults.
  void Rebind();
  // One update by `seconds` of its clock (before `speed`); Update calls this.
  void Advance(double seconds);

  // ---- parameters: setting an undeclared one declares it ----
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // ---- the head's look-at ----
  // After each update the head (scene data; none: nothing turns) turns in
  // its drawing's plane toward the look-at position by the weight: 0 leaves
  // the head as the model holds it, 1 faces the point.
  void SetLookAtWeight(float weight);
  void SetLookAtPosition(Vector3 worldPosition) { lookAtPosition_ = worldPosition; }
  float lookAtWeight() const { return lookAtWeight_; }
  Vector3 lookAtPosition() const { return lookAtPosition_; }
  Ref<Transform> lookAtHead;

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;
  std::string controllerName;  // empty: no controller

  void Update() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    float length;
    bool loop;
  };
  struct Parameter {
    AnimatorParameterType type;
    float value = 0;  // bools and triggers as 0 / 1, ints exactly representable
    float defaultValue = 0;
  };
  const State* FindState(std::string_view name) const;
  Parameter* Param(std::string_view name, AnimatorParameterType type, bool create);
  const Parameter* FindParam(std::string_view name) const;
  bool Holds(const AnimatorCondition& c) const;
  bool CanFire(const AnimatorTransition& t) const;
  void Enter(const State& s, float normalizedTime);
  float CurrentNormalizedTime() const;
  void Warn(const std::string& what) const;
  void ApplyLookAt();

  std::vector<State> states_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, Parameter, std::less<>> params_;
  std::string defaultState_;
  int current_ = -1;  // index into states_
  double time_ = 0;   // seconds into the current state
  float lookAtWeight_ = 0;
  Vector3 lookAtPosition_;
  Ref<Transform> restHead_;  // the head whose own turn is headRest_
  Quaternion headRest_;
};

}  // namespace engine
