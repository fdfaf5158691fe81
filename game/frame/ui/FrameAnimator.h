#pragma once
// Shows a frame animation on its object's sprite renderer and/or UI image,
// one frame at a time at the asset's rate, by its loop mode, raising events.
//
//   auto* a = coin->AddComponent<FrameAnimationSystem::FrameAnimator>();
//   a->animationAsset = spin;  a->onEventTriggered.Add([](std::string e) { Clink(e); });
//   a->PlayState("Run");       // with an animationSet
//
// At most one frame advances per engine frame. A finished Once animation
// keeps its last frame; Play() or Resume() on it completes again one frame
// time later.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/frame/ui/FrameAnimationSet.h"

namespace game::frame::FrameAnimationSystem {

class FrameAnimator : public engine::Behaviour<FrameAnimator> {
 public:
  void Play();
  void Play(std::shared_ptr<FrameAnimationAsset> asset);
  void PlayState(const std::string& stateName);
  void Stop();
  void Pause() { isPlaying = false; }
  void Resume();
  void SetFrame(int index);

  std::shared_ptr<FrameAnimationAsset> animationAsset;
  std::shared_ptr<FrameAnimationSet> animationSet;
  bool autoPlay = true;
  bool ignoreTimeScale = false;
  engine::Event<> onStart;
  engine::Event<> onComplete;
  engine::Event<int> onFrameChanged;
  engine::Event<std::string> onEventTriggered;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::ui::Image> uiImage;
  int currentFrameIndex = -1;  // -1: not started
  float timer = 0;             // seconds toward the next frame
  bool isPlaying = false;
  bool isReverse = false;  // the backward half of a ping-pong
  std::string currentStateName;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Advance();
};

}  // namespace game::frame::FrameAnimationSystem
