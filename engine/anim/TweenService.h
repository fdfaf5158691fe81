#pragma once
// Runs the tweens of one engine. It steps them in the input phase, first
// thing in each frame, with that frame's game or real delta, so a tween made
// during a frame first moves at the start of the next one and every later
// Update sees the values of the frame. Use engine::Tween, not this.
//
//   auto& tweens = engine::Engine::Current().Service<engine::TweenService>();
//   tweens.Step(gameDelta, realDelta);   // what OnInput does
//   std::size_t n = tweens.activeCount();
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenService : public EngineService {
 public:
  struct Record {
    std::uint64_t id = 0;
    Ref<Object> target;
    Ref<GameObject> owner;
    bool bound = false;  // stops silently once its target is destroyed
    double duration = 0;
    double delay = 0;
    double elapsed = 0;  // delay included
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    std::function<void()> begin;       // reads the start value when the delay is over
    std::function<void(float)> apply;  // eased progress, exactly 0 and 1 at the ends
    std::function<void()> onComplete;
    bool started = false;
    bool dead = false;
  };

  std::uint64_t Add(Record record);
  Record* Find(std::uint64_t id);
  // Ends the tweens `match` picks; with `complete` they jump to their end
  // and call their completion. Returns how many ended.
  int Kill(const std::function<bool(const Record&)>& match, bool complete);
  bool Any(const std::function<bool(const Record&)>& match) const;
  std::size_t activeCount() const;

  void Step(double gameDelta, double realDelta);
  void OnInput() override;

 private:
  void Advance(Record& r);
  void Finish(Record& r);

  std::vector<std::unique_ptr<Record>> records_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
