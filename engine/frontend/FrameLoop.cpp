#include "engine/frontend/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/device/Application.h"
#include "engine/web/WebViewBackend.h"

namespace engine {

int FrameLoop::Run(Engine& engine, FrontEnd& frontEnd, const FrameLoopOptions& o, long* framesRun) {
  // A time limit is real time, so that the network and the player keep up;
  // a frame count or a screenshot runs as fast as it can.
  const bool paced = o.realTime && o.frames < 0 && o.screenshot.empty();
  const long screenshotFrame = o.screenshot.empty() ? -1 : (o.frames > 0 ? o.frames : 1);
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  long frame = 0;
  int rc = 0;
  while (!engine.quitRequested()) {
    if (!frontEnd.PumpEvents()) {  // the window was closed: as the game quitting
      Application::Quit();
      if (!engine.quitRequested()) engine.Quit();
    }
    if (o.stopRequested && o.stopRequested()) engine.Quit();
    if (o.frames >= 0 && frame >= o.frames) engine.Quit();
    if (o.seconds >= 0 && frame * kFrame >= o.seconds - 1e-9) engine.Quit();
    if (engine.quitRequested()) break;
    engine.Step(kFrame);
    ++frame;
    WebViewBackend::PumpPlatform();  // the browser's own events, without blocking
    Application::ReportFailedOpens();
    frontEnd.Present();
    if (frame == screenshotFrame) {
      if (!frontEnd.SaveScreenshot(o.screenshot)) rc = 1;
      engine.Quit();
    }
    if (paced) {
      // Vsync may already have waited for most of the frame; a wait of a
      // millisecond or two would only risk missing the next refresh.
      int fps = Application::targetFrameRate();
      next += std::chrono::microseconds(1000000 / (fps > 0 ? fps : 60));
      auto now = Clock::now();
      if (next < now - std::chrono::milliseconds(100)) next = now;  // fell behind: catch up
      if (next - now > std::chrono::milliseconds(2)) std::this_thread::sleep_until(next);
    }
  }
  if (framesRun) *framesRun = frame;
  return rc;
}

}  // namespace engine
