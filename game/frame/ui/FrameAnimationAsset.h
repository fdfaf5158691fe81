#pragma once
// A flip-book animation as data: sprites, a frame rate, a loop mode and
// events on frames.
//
//   auto walk = std::make_shared<FrameAnimationSystem::FrameAnimationAsset>();
//   walk->frames = {s0, s1, s2};  walk->fps = 8;  walk->loopMode = LoopMode::PingPong;
//   walk->events = {{2, "Step"}};  // raised each time frame 2 shows
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace game::frame::FrameAnimationSystem {

enum class LoopMode { Once = 0, Loop = 1, PingPong = 2 };

struct AnimationEvent {
  int frameIndex = 0;  // 0-based
  std::string eventName;
};

struct FrameAnimationAsset {
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  int fps = 12;
  LoopMode loopMode = LoopMode::Loop;
  std::vector<AnimationEvent> events;

  int FrameCount() const { return static_cast<int>(frames.size()); }
  // Seconds for all frames at the rate they play (fps below 1 plays at 1); 0 without frames.
  float Duration() const {
    if (frames.empty()) return 0;
    return static_cast<float>(frames.size()) / static_cast<float>(fps < 1 ? 1 : fps);
  }
};

}  // namespace game::frame::FrameAnimationSystem
