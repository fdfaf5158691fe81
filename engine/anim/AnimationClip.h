#pragma once
// A clip of the legacy Animation component: a length, a wrap mode, keyframed
// properties of the object (or of a child by path) and events at times.
// Keys are interpolated linearly; before the first key the first value
// holds, after the last the last.
//
//   auto clip = std::make_shared<engine::AnimationClip>("MeniDolazak", 0.5);
//   clip->SetLocalPosition({{0, {0, -10, 0}}, {0.5f, {0, 0, 0}}}).SetAlpha({{0, 0}, {0.5f, 1}});
//   clip->AddEvent(0.5f, "OnMenuShown");   // sent by name to the animated object
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Alpha };

struct Keyframe {
  float time = 0;
  Vector3 value;
};
struct FloatKeyframe {
  float time = 0;
  float value = 0;
};

struct AnimationCurve {
  std::string path;  // below the animated object, "" for itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // by time; alpha in value.x

  Vector3 Evaluate(float time) const;
};

// A callback, or else a message sent with SendMessage to the animated object.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::any parameter;
  std::function<void()> callback;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name_, double length_, WrapMode wrap = WrapMode::Default)
      : name(std::move(name_)), length(length_), wrapMode(wrap) {}

  AnimationClip& SetLocalPosition(std::vector<Keyframe> keys, std::string path = {});
  AnimationClip& SetLocalScale(std::vector<Keyframe> keys, std::string path = {});
  AnimationClip& SetLocalEulerAngles(std::vector<Keyframe> keys, std::string path = {});
  // Alpha of the target's colour, through its ColorTarget.
  AnimationClip& SetAlpha(std::vector<FloatKeyframe> keys, std::string path = {});
  AnimationClip& AddEvent(float time, std::function<void()> callback);
  AnimationClip& AddEvent(float time, std::string functionName, std::any parameter = {});

  // Poses `root` (and the children the curves name) as at `time` of the clip.
  void SampleAnimation(GameObject* root, float time) const;
  // Calls or sends `e` for the animated object `root`.
  static void Fire(const AnimationEvent& e, GameObject* root);

  std::string name;
  double length = 0;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;

 private:
  AnimationClip& SetCurve(AnimatedProperty property, std::vector<Keyframe> keys, std::string path);
};

}  // namespace engine
