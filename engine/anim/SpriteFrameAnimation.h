#pragma once
// Flip-book animation: sprites shown one after another, each for its own
// duration, on the SpriteRenderer of the object (or `target`).
//
//   auto* fx = coin->AddComponent<engine::SpriteFrameAnimation>();
//   fx->frames = {{s0, 0.1f}, {s1, 0.1f}, {s2, 0.1f}};  fx->loopMode = FrameLoopMode::PingPong;
//   fx->AddFrameEvent(2, [] { PlayClink(); });   fx->Play();
//
// Ping-pong shows each end frame once: 0 1 2 1 0 1 2 ... A Once animation
// stops on its last frame when that frame's time is up and raises
// `completed`. Advances in Update by game time (real time when
// ignoreTimeScale), times `speed`; a long frame step may pass several frames.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

enum class FrameLoopMode { Once, Loop, PingPong };

struct SpriteFrame {
  std::shared_ptr<Sprite> sprite;
  float duration = 0.1f;  // seconds
};

class SpriteFrameAnimation : public Behaviour<SpriteFrameAnimation> {
 public:
  // Starts over at frame 0.
  void Play();
  // Goes on from the frame shown; from frame 0 when none is.
  void Resume();
  void Pause() { playing_ = false; }
  // Stops; the frame shown stays, the next Resume starts over.
  void Stop();
  void Step(double seconds);

  // Called, or else sent by name to the object, each time `frame` is shown.
  void AddFrameEvent(int frame, std::function<void()> callback);
  void AddFrameEvent(int frame, std::string message, std::any arg = {});

  bool isPlaying() const { return playing_; }
  bool isReverse() const { return reverse_; }
  int currentFrame() const { return current_; }  // -1 before the first frame

  std::vector<SpriteFrame> frames;
  FrameLoopMode loopMode = FrameLoopMode::Loop;
  bool playOnStart = true;
  bool ignoreTimeScale = false;
  float speed = 1;
  Ref<SpriteRenderer> target;  // empty: the object's own SpriteRenderer
  Event<int> frameChanged;     // the frame now shown
  Event<> completed;

  void Start() override;
  void Update() override;

 private:
  struct FrameEvent {
    int frame;
    std::function<void()> callback;
    std::string message;
    std::any arg;
  };
  void Show(int frame);
  int NextFrame();

  std::vector<FrameEvent> events_;
  int current_ = -1;
  double timer_ = 0;
  bool playing_ = false;
  bool reverse_ = false;
};

}  // namespace engine
