/*
 * Holds a clip's curves and events and applies them to an object on request, keeping no playback
 * time of its own. The setters all go through SetCurve, which sorts the keys that Evaluate later
 * searches. SampleAnimation evaluates the curves at one time and writes the results to the root or
 * a child found by path. Fire delivers a single event; choosing which events are due is left to
 * the caller.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/render/ColorTarget.h"

namespace engine {

Vector3 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The time now lies strictly between the first and last key, so the first later key exists and
  // has one before it. Keys of 0 at time 0 and 4 at time 2 give u = 0.25 and the value 1 at time
  // 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float u = span > 0 ? (time - prev->time) / span : 1;
  return prev->value + (next->value - prev->value) * u;
}

AnimationClip& AnimationClip::SetCurve(AnimatedProperty property, std::vector<Keyframe> keys,
                                       std::string path) {
  // Evaluate does a binary search and needs the keys in time order. The stable sort keeps keys of
  // equal time as given, so a value can jump there.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // One curve per property and path: setting it again replaces the old one instead of having both
  // write the same value.
  std::erase_if(curves,
                [&](const AnimationCurve& c) { return c.property == property && c.path == path; });
  curves.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::SetLocalPosition(std::vector<Keyframe> keys, std::string path) {
  return SetCurve(AnimatedProperty::LocalPosition, std::move(keys), std::move(path));
}
AnimationClip& AnimationClip::SetLocalScale(std::vector<Keyframe> keys, std::string path) {
  return SetCurve(AnimatedProperty::LocalScale, std::move(keys), std::move(path));
}
AnimationClip& AnimationClip::SetLocalEulerAngles(std::vector<Keyframe> keys, std::string path) {
  return SetCurve(AnimatedProperty::LocalEulerAngles, std::move(keys), std::move(path));
}
AnimationClip& AnimationClip::SetAlpha(std::vector<FloatKeyframe> keys, std::string path) {
  std::vector<Keyframe> k;
  // Alpha travels in x, where SampleAnimation reads it back, so it shares the vector
  // interpolation.
  for (auto& f : keys) k.push_back({f.time, {f.value, 0, 0}});
  return SetCurve(AnimatedProperty::Alpha, std::move(k), std::move(path));
}

// Events stay in the order added; they need not be sorted by time.
AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> callback) {
  events.push_back({time, {}, {}, std::move(callback)});
  return *this;
}
AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::any parameter) {
  events.push_back({time, std::move(functionName), std::move(parameter), {}});
  return *this;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
  if (!root || !root->IsAlive()) return;
  for (auto& c : curves) {
    // A curve naming a missing child animates nothing, as with a renamed object.
    Transform* t = c.path.empty() ? root->transform() : root->transform()->Find(c.path);
    if (!t) continue;
    Vector3 v = c.Evaluate(time);
    switch (c.property) {
      case AnimatedProperty::LocalPosition:
        t->SetLocalPosition(v);
        break;
      case AnimatedProperty::LocalScale:
        t->SetLocalScale(v);
        break;
      case AnimatedProperty::LocalEulerAngles:
        t->SetLocalEulerAngles(v);
        break;
      case AnimatedProperty::Alpha:
        // A target that resolves to no colour access is left alone.
        if (auto access = ColorTarget::Resolve(t->gameObject())) access->SetAlpha(v.x);
        break;
    }
  }
}

// A callback wins over a function name and runs even without a root; an event with neither does
// nothing.
void AnimationClip::Fire(const AnimationEvent& e, GameObject* root) {
  if (e.callback)
    e.callback();
  else if (!e.functionName.empty() && root)
    root->SendMessage(e.functionName, e.parameter, SendMessageOptions::RequireReceiver);
}

}  // namespace engine
