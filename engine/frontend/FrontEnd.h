#pragma once
// What the app's frame loop shows the game on: events in before each frame,
// the frame drawn after it. Headless runs use NullFrontEnd; a window (or an
// offscreen picture for screenshots) is SdlFrontEnd.
//
//   std::unique_ptr<engine::FrontEnd> fe = std::make_unique<engine::NullFrontEnd>();
//   if (!fe->Open()) return 1;
//   while (fe->PumpEvents()) { engine.Step(1.0 / 60); fe->Present(); }
#include <string>

namespace engine {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // False (logged) when it cannot start; nothing is shown then.
  virtual bool Open() = 0;
  // Before a frame: hands the user's input to the current engine. False once
  // the user asked to close.
  virtual bool PumpEvents() = 0;
  // After a frame: draws the current engine's scene.
  virtual void Present() = 0;
  // The frame last presented as a PNG file; false (logged) when there is none.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
