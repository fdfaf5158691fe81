/*
 * Runs a state machine of named, timed states, with transitions driven by parameters; it poses
 * nothing itself except an optional head turn. States, transitions and parameters are declared
 * first, then Update advances the current state's time and takes at most one transition. Play and
 * Rebind change the state directly. The current state is kept as an index into states_, with time_
 * as the seconds spent in it, and parameters of all types are stored as floats.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr std::string_view kLayerPrefix = "Base Layer.";

// Lets callers use either form: "Base Layer.Run" and "Run" name the same state.
std::string_view ShortName(std::string_view name) {
  if (name.starts_with(kLayerPrefix)) name.remove_prefix(kLayerPrefix.size());
  return name;
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  // The empty info returned when there is no current state matches no name.
  return !name.empty() && ShortName(stateName) == name;
}

Animator& Animator::AddState(std::string name, float length, bool loop) {
  if (FindState(name)) {
    Warn("state \"" + name + "\" is declared twice; keeping the first");
    return *this;
  }
  // Adding may move the stored states, so a State pointer must not be kept across this call;
  // current_ is an index and stays right. A negative length becomes 0.
  states_.push_back({std::move(name), std::max(0.0f, length), loop});
  if (defaultState_.empty()) defaultState_ = states_.back().name;
  if (current_ < 0) current_ = 0;
  return *this;
}

void Animator::SetDefaultState(std::string name) {
  const State* s = FindState(name);
  if (!s) return Warn("default state \"" + name + "\" is not declared");
  defaultState_ = std::move(name);
  // Before anything has played, the default state is the current one.
  if (time_ == 0 && current_ >= 0 && states_[current_].name != defaultState_)
    current_ = static_cast<int>(s - states_.data());
}

// An empty from means any state. The returned transition needs a condition or an exit time before
// it can fire.
AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
  transitions_.push_back({});
  transitions_.back().from = std::move(from);
  transitions_.back().to = std::move(to);
  return transitions_.back();
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  // Declaring a name again replaces its type and value. The default is kept beside the value for
  // Rebind to restore.
  params_[std::move(name)] = {type, defaultValue, defaultValue};
}

bool Animator::HasState(std::string_view name) const { return FindState(name) != nullptr; }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer > 0) return Warn("layer " + std::to_string(layer) + " does not exist");
  const State* s = FindState(state);
  if (!s) return Warn("state \"" + std::string(state) + "\" could not be found");
  bool same = current_ >= 0 && &states_[current_] == s;
  // Without an explicit time, the state already playing carries on where it is, while another one
  // starts at 0.
  if (normalizedTime == kCurrentTime || std::isnan(normalizedTime))
    Enter(*s, same ? static_cast<float>(CurrentNormalizedTime()) : 0);
  else
    Enter(*s, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  // Another layer is only warned about; the answer still describes the one layer there is.
  if (layer != 0) Warn("layer " + std::to_string(layer) + " does not exist");
  if (current_ < 0) return {};
  const State& s = states_[current_];
  return {s.name, CurrentNormalizedTime(), s.length, s.loop, speed};
}

// Goes back to the default state at time 0 and resets the parameters, pending triggers included.
// With no default state, current_ is -1 and Advance does nothing.
void Animator::Rebind() {
  const State* s = FindState(defaultState_);
  current_ = s ? static_cast<int>(s - states_.data()) : -1;
  time_ = 0;
  for (auto& [name, p] : params_) p.value = p.defaultValue;
}

void Animator::Update() {
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                         : Time::deltaTime());
  ApplyLookAt();
}

void Animator::SetLookAtWeight(float weight) {
  // clamp would let NaN through, and it would then spread into the head's rotation.
  lookAtWeight_ = std::isnan(weight) ? 0 : std::clamp(weight, 0.0f, 1.0f);
}

// From the head's own turn each time, so a falling weight brings it back.
void Animator::ApplyLookAt() {
  Transform* head = lookAtHead.Get();
  if (!head) return;
  // The rest rotation is taken once for each newly assigned head, before this code has turned it.
  if (restHead_.Get() != head) {
    restHead_ = head;
    headRest_ = head->localRotation();
  }
  // Restored before each turn, so turns do not add up from frame to frame; at weight 0 the head is
  // simply back at rest.
  head->SetLocalRotation(headRest_);
  if (lookAtWeight_ <= 0) return;
  const Quaternion own = head->rotation();
  head->LookAtInPlane(lookAtPosition_);
  // Blends in world space from the rest pose to the full turn: weight 0.5 goes half the way.
  head->SetRotation(Quaternion::Slerp(own, head->rotation(), lookAtWeight_));
}

void Animator::OnDisable() {
  if (!keepAnimatorStateOnDisable) Rebind();
}

void Animator::Advance(double seconds) {
  if (current_ < 0) return;
  time_ += seconds * speed;
  if (time_ < 0) time_ = 0;
  for (int pass = 0; pass < 2; ++pass)  // any-state transitions first
    for (auto& t : transitions_) {
      // Pass 0 takes only transitions with an empty from, pass 1 only those with a named one. The
      // first that can fire wins, so the order of declaration is the priority.
      if (t.from.empty() != (pass == 0) || !CanFire(t)) continue;
      // Only the triggers of the transition taken are used up; others stay set until a transition
      // uses them or they are reset.
      for (auto& c : t.conditions)
        if (auto* p = Param(c.parameter, AnimatorParameterType::Trigger, false);
            p && p->type == AnimatorParameterType::Trigger)
          p->value = 0;
      // CanFire has already checked that the target exists. The new state starts at 0, whatever
      // time ran past the exit point.
      Enter(*FindState(t.to), 0);
      return;
    }
}

// ---- parameters ----

void Animator::SetTrigger(std::string_view name) {
  if (auto* p = Param(name, AnimatorParameterType::Trigger, true)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = Param(name, AnimatorParameterType::Trigger, true)) p->value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = Param(name, AnimatorParameterType::Bool, true)) p->value = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
  auto* p = FindParam(name);
  return p && p->value != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  // Stored as a float, which is exact for whole numbers up to 16777216 either way.
  if (auto* p = Param(name, AnimatorParameterType::Int, true)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  auto* p = FindParam(name);
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = Param(name, AnimatorParameterType::Float, true)) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
  auto* p = FindParam(name);
  return p ? p->value : 0;
}

// ---- internals ----

const Animator::State* Animator::FindState(std::string_view name) const {
  name = ShortName(name);
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// With create, an unknown name is added with the given type and a clash of types is refused.
// Without it this is a plain lookup that ignores the type, so Advance checks for triggers itself.
Animator::Parameter* Animator::Param(std::string_view name, AnimatorParameterType type,
                                     bool create) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    if (!create) return nullptr;
    it = params_.emplace(std::string(name), Parameter{type}).first;
  }
  if (create && it->second.type != type) {
    Warn("parameter \"" + std::string(name) + "\" has another type");
    return nullptr;
  }
  return &it->second;
}

const Animator::Parameter* Animator::FindParam(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : &it->second;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const Parameter* p = FindParam(c.parameter);
  // An unknown parameter fails every mode, IfNot included.
  if (!p) return false;
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return p->value != 0;
    case AnimatorConditionMode::IfNot:
      return p->value == 0;
    case AnimatorConditionMode::Greater:
      return p->value > c.threshold;
    case AnimatorConditionMode::Less:
      return p->value < c.threshold;
    case AnimatorConditionMode::Equals:
      return p->value == c.threshold;
    case AnimatorConditionMode::NotEqual:
      return p->value != c.threshold;
  }
  return false;
}

bool Animator::CanFire(const AnimatorTransition& t) const {
  // Needs a current state; Advance returns early when there is none.
  const State& cur = states_[current_];
  if (!t.from.empty() && ShortName(t.from) != cur.name) return false;
  if (!FindState(t.to)) return false;
  // Without this an any-state transition on a bool that stays true would restart its own target on
  // each update.
  if (t.from.empty() && ShortName(t.to) == cur.name && !t.canTransitionToSelf) return false;
  // Without conditions and exit time a transition would fire every frame.
  if (t.conditions.empty() && !t.hasExitTime) return false;
  // The time is not wrapped at the end of a pass. With length 2 and exitTime 0.75 this passes from
  // 1.5 seconds on and stays passed while the speed is not negative.
  if (t.hasExitTime && CurrentNormalizedTime() < t.exitTime) return false;
  for (auto& c : t.conditions)
    if (!Holds(c)) return false;
  return true;
}

void Animator::Enter(const State& s, float normalizedTime) {
  // Pointer arithmetic gives the index, so s must be an element of states_ and not a copy.
  current_ = static_cast<int>(&s - states_.data());
  time_ = std::max(0.0f, normalizedTime) * s.length;
}

float Animator::CurrentNormalizedTime() const {
  if (current_ < 0) return 0;
  float length = states_[current_].length;
  // A state of zero length reads 0 on entry and 1 as soon as time has moved, so an exit time of 1
  // can still be reached.
  return length > 0 ? static_cast<float>(time_ / length) : (time_ > 0 ? 1.0f : 0.0f);
}

void Animator::Warn(const std::string& what) const {
  Log::Warning("[Animator] " + name() + ": " + what);
}

}  // namespace engine
