/*
 * Step gathers scaled time in timer_ and spends it frame by frame: NextFrame picks the successor,
 * and Show puts its sprite on the renderer and raises the events. A current_ of -1 means no frame
 * is shown, which makes Resume start over. Handlers run in the middle of this and may stop,
 * restart or destroy the animation, so state is set before they are called and checked again
 * after.
 */
#include "engine/anim/SpriteFrameAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Zero-length frames would make a loop spin forever within one step.
constexpr double kShortestFrame = 1e-3;
}  // namespace

void SpriteFrameAnimation::Play() {
  current_ = -1;
  Resume();
}

void SpriteFrameAnimation::Resume() {
  if (frames.empty()) return;
  playing_ = true;
  // The upper bound covers a frames list that was shortened since the last frame was shown.
  if (current_ < 0 || current_ >= static_cast<int>(frames.size())) {
    reverse_ = false;
    timer_ = 0;
    Show(0);
  }
}

void SpriteFrameAnimation::Stop() {
  playing_ = false;
  reverse_ = false;
  current_ = -1;
  timer_ = 0;
}

void SpriteFrameAnimation::AddFrameEvent(int frame, std::function<void()> callback) {
  events_.push_back({frame, std::move(callback), {}, {}});
}

void SpriteFrameAnimation::AddFrameEvent(int frame, std::string message, std::any arg) {
  events_.push_back({frame, {}, std::move(message), std::move(arg)});
}

void SpriteFrameAnimation::Start() {
  // An animation already started by hand keeps its place.
  if (playOnStart && current_ < 0) Play();
}

void SpriteFrameAnimation::Update() {
  Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SpriteFrameAnimation::Step(double seconds) {
  Ref<SpriteFrameAnimation> self(this);
  // A negative speed counts as 0: the animation halts and does not run backwards.
  timer_ += seconds * std::max(0.0f, speed);
  while (self && playing_ && !frames.empty() && current_ >= 0) {
    double d = std::max<double>(kShortestFrame, frames[current_].duration);
    // The small tolerance ends a frame whose summed steps fall just short of its duration through
    // rounding.
    if (timer_ + 1e-9 < d) break;
    // The excess carries over: 0.25 s over 0.1 s frames passes two and leaves 0.05 s.
    timer_ -= d;
    int next = NextFrame();
    if (next < 0) {  // a Once animation has shown its last frame
      // Cleared before the handlers run, so one that calls Play again is not undone. The break
      // then avoids touching members a handler may have destroyed.
      playing_ = false;
      timer_ = 0;
      completed.Invoke();
      break;
    }
    Show(next);
  }
}

int SpriteFrameAnimation::NextFrame() {
  const int n = static_cast<int>(frames.size());
  switch (loopMode) {
    case FrameLoopMode::Once:
      return current_ + 1 < n ? current_ + 1 : -1;
    case FrameLoopMode::Loop:
      return (current_ + 1) % n;
    case FrameLoopMode::PingPong:
      // With one frame, n - 2 below would be -1, which Step takes as the end.
      if (n == 1) return 0;
      if (!reverse_) {
        if (current_ + 1 < n) return current_ + 1;
        reverse_ = true;
        return n - 2;
      }
      if (current_ - 1 >= 0) return current_ - 1;
      reverse_ = false;
      return 1;
  }
  return -1;
}

void SpriteFrameAnimation::Show(int frame) {
  current_ = frame;
  SpriteRenderer* r = target ? target.Get() : GetComponent<SpriteRenderer>();
  if (r) r->sprite = frames[frame].sprite;
  Ref<SpriteFrameAnimation> self(this);
  frameChanged.Invoke(frame);
  // Events may add events; index over the count at entry.
  for (std::size_t i = 0, n = events_.size(); i < n && self; ++i) {
    if (events_[i].frame != frame) continue;
    if (events_[i].callback) {
      // Called through a copy, since a callback that adds events may reallocate events_ and
      // destroy the function while it runs.
      auto fn = events_[i].callback;
      fn();
    } else if (!events_[i].message.empty()) {
      gameObject()->SendMessage(events_[i].message, events_[i].arg);
    }
  }
}

}  // namespace engine
