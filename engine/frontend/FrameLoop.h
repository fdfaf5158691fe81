#pragma once
// The app's frame loop: events from the front end, one engine frame of
// 1/60 s, the frame drawn; until the engine quits, the window closes, a
// frame or time limit is reached, or a screenshot is taken.
//
//   engine::FrameLoopOptions o;  o.screenshot = "shot.png";  o.frames = 3;
//   int rc = engine::FrameLoop::Run(engine, frontEnd, o);   // 1: no screenshot
//   engine::FrameLoop::Run(engine, headless, {.frames = 120});
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/frontend/FrontEnd.h"

namespace engine {

struct FrameLoopOptions {
  long frames = -1;          // stop after this many frames; -1: no limit
  double seconds = -1;       // stop after this much game time; -1: no limit
  std::string screenshot{};  // save frame `frames` (1 without a limit) here, then stop
  // Hold the target frame rate (60 unless the game sets one) in real time,
  // without limits or up to a time limit; a frame limit or a screenshot
  // always runs as fast as it can.
  bool realTime = true;
  std::function<bool()> stopRequested{};  // checked before each frame (signals)
};

class FrameLoop {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // 0, or 1 when the screenshot could not be saved. `framesRun` gets the count.
  static int Run(Engine& engine, FrontEnd& frontEnd, const FrameLoopOptions& options,
                 long* framesRun = nullptr);
};

}  // namespace engine
