/*
 * Plays a frame asset by timer on a sprite renderer, a UI image or both. Update collects time,
 * Advance picks the next index by loop mode, and SetFrame shows it and raises the events. An index
 * of -1 marks a stopped animation, and Play starts from frame 0 only in that state.
 */
#include "game/frame/ui/FrameAnimator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game::frame::FrameAnimationSystem {

void FrameAnimator::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  uiImage = GetComponent<engine::ui::Image>();
}

void FrameAnimator::Start() {
  if (!autoPlay) return;
  // A set takes precedence; the single asset is tried only when there is no set.
  if (animationSet)
    PlayState(animationSet->defaultState);
  else if (animationAsset)
    Play();
}

// After Stop it starts over, but after Once has run out the index is still on the last frame, so
// Stop is needed to replay.
void FrameAnimator::Play() {
  if (!animationAsset) return;
  isPlaying = true;
  if (currentFrameIndex >= 0) return;  // carry on from the frame shown
  currentFrameIndex = 0;
  isReverse = false;
  onStart.Invoke();
  SetFrame(0);
}

void FrameAnimator::Play(std::shared_ptr<FrameAnimationAsset> asset) {
  // Asking again for the running asset changes nothing, so callers may repeat the request every
  // frame.
  if (asset == animationAsset && isPlaying) return;
  animationAsset = std::move(asset);
  isPlaying = false;
  isReverse = false;
  // Without this reset Play() would carry on at the old asset's index and skip onStart.
  currentFrameIndex = -1;
  timer = 0;
  Play();
}

void FrameAnimator::PlayState(const std::string& stateName) {
  if (!animationSet) return;
  if (stateName == currentStateName && isPlaying) return;
  // An unknown state leaves the current animation and its name as they are.
  if (auto asset = animationSet->GetAsset(stateName)) {
    currentStateName = stateName;
    Play(std::move(asset));
  }
}

void FrameAnimator::Stop() {
  isPlaying = false;
  isReverse = false;
  currentFrameIndex = -1;
  timer = 0;
}

void FrameAnimator::Resume() {
  if (animationAsset) isPlaying = true;
}

void FrameAnimator::SetFrame(int index) {
  if (!animationAsset || index < 0 || index >= animationAsset->FrameCount()) return;
  // Listeners may swap the asset; keep this one alive until its events are raised.
  std::shared_ptr<FrameAnimationAsset> asset = animationAsset;
  currentFrameIndex = index;
  const auto& sprite = asset->frames[static_cast<std::size_t>(index)];
  if (auto* r = spriteRenderer.Get()) r->sprite = sprite;
  if (auto* image = uiImage.Get()) image->SetSprite(sprite);
  onFrameChanged.Invoke(index);
  for (const AnimationEvent& e : asset->events)
    if (e.frameIndex == index) onEventTriggered.Invoke(e.eventName);
}

void FrameAnimator::Update() {
  // The check for no frames also protects the modulo in Advance from dividing by zero.
  if (!isPlaying || !animationAsset || animationAsset->FrameCount() == 0) return;
  double dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  timer += static_cast<float>(dt);
  float frameTime = 1.0f / static_cast<float>(std::max(animationAsset->fps, 1));
  // Moves one frame per update at most and keeps the rest: at 10 fps a step of 0.25 s shows one
  // frame and leaves 0.15 s for the next updates.
  if (timer >= frameTime) {
    timer -= frameTime;
    Advance();
  }
}

void FrameAnimator::Advance() {
  const int n = animationAsset->FrameCount();
  const int i = currentFrameIndex;
  switch (animationAsset->loopMode) {
    case LoopMode::Once:
      // Reached a full frame time after the last frame appeared, so that frame is seen before
      // onComplete.
      if (i + 1 >= n) {
        isPlaying = false;
        onComplete.Invoke();
        return;
      }
      SetFrame(i + 1);
      return;
    case LoopMode::Loop:
      SetFrame((i + 1) % n);
      return;
    case LoopMode::PingPong:
      // A single frame is handled apart, since n - 2 and 1 would both be out of range.
      if (n == 1) {
        SetFrame(0);
      } else if (!isReverse) {
        if (i + 1 < n) {
          SetFrame(i + 1);
        } else {
          isReverse = true;
          // Turns without repeating the end frame: three frames run 0, 1, 2, 1, 0, 1.
          SetFrame(n - 2);
        }
      } else if (i - 1 >= 0) {
        SetFrame(i - 1);
      } else {
        isReverse = false;
        SetFrame(1);
      }
      return;
  }
}

}  // namespace game::frame::FrameAnimationSystem
