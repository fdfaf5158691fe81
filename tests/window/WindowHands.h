#pragma once
// A finger as a real window sees a mouse: SDL's own motion and button events
// pushed into its queue, read by the front end on the next frame, at window
// pixels (origin top left) scaled from the engine's screen points.
//
//   engine::SdlFrontEnd window({.window = true});  tests::window::WindowHands hands(h, window);
//   hands.Press({900, 360});  hands.Step();  hands.Release();  // three frames
//   hands.Draw();  window.SaveScreenshot("now.png");            // the frame just stepped
//   game::testing::RoadPlayer road(hands);  // or RunnerPlayer: the same hands hold presses
//
// Frames are stepped with the harness's fixed delta as fast as they go;
// software drawing is what costs, so only one frame in kDrawEvery is drawn
// and presented, and any other that a screenshot keeps.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/net/WebRequests.h"
#include "engine/testing/Harness.h"
#include "game/testing/RunnerPlayer.h"

namespace tests::window {

class WindowHands : public game::testing::RunnerHands {
 public:
  WindowHands(engine::testing::Harness& h, engine::SdlFrontEnd& window) : h_(h), window_(window) {}

  // Each event with the frame it applies to, as the harness's pointer does:
  // the scripted runs were tuned with those frames.
  void Press(engine::Vector2 p) override {
    ToWindow(p);
    Push(SDL_MOUSEMOTION);
    Push(SDL_MOUSEBUTTONDOWN);
    Step();
  }
  // Button up where the press was.
  void Release() override {
    Push(SDL_MOUSEBUTTONUP);
    Step();
  }
  void Tap(engine::Vector2 p) override {
    Press(p);
    Release();
  }
  // The button held down along the way, a short hold at the end for the
  // dragged item to catch up, then up.
  bool Drag(engine::Vector2 from, engine::Vector2 to, int frames) override {
    Press(from);
    for (int i = 1; i <= frames + game::testing::HarnessHands::kDragHold; ++i) {
      const float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames));
      ToWindow(engine::Vector2::Lerp(from, to, t));
      Push(SDL_MOUSEMOTION);
      Step();
    }
    Release();
    return true;
  }
  // The back key (Escape), down and up, as SDL's own key events.
  void BackKey() {
    PushKey(SDL_KEYDOWN);
    Step();
    PushKey(SDL_KEYUP);
    Step();
  }
  // One frame: a request in flight catches up first, then the events, the
  // game's frame and, for a sampled frame, the picture.
  void Step() override {
    if (auto* net = engine::WebRequests::Current(); net && net->InFlight() > 0)
      net->WaitForActivity(1);
    closed_ = !window_.PumpEvents() || closed_;
    h_.Step();
    drawn_ = false;
    if (++frames_ % kDrawEvery == 0) Draw();
    if (afterFrame) afterFrame();
  }
  // Draws and presents the frame last stepped, once.
  void Draw() {
    if (drawn_) return;
    window_.Present();
    drawn_ = true;
    ++drawnFrames_;
  }

  static constexpr int kDrawEvery = 30;
  int frames() const { return frames_; }
  int drawnFrames() const { return drawnFrames_; }
  bool closed() const { return closed_; }
  // Called after each presented frame (screenshots taken a few frames late).
  std::function<void()> afterFrame;

 private:
  void ToWindow(engine::Vector2 p) {
    int w = 0, hgt = 0;
    SDL_GetWindowSize(window_.window(), &w, &hgt);
    x_ = static_cast<int>(p.x * w / engine::Screen::width());
    y_ = static_cast<int>((engine::Screen::height() - p.y) * hgt / engine::Screen::height());
  }
  void PushKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window_.window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
  }
  void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window_.window());
      e.motion.x = x_;
      e.motion.y = y_;
    } else {
      e.button.windowID = SDL_GetWindowID(window_.window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x_;
      e.button.y = y_;
    }
    SDL_PushEvent(&e);
  }

  engine::testing::Harness& h_;
  engine::SdlFrontEnd& window_;
  int x_ = 0, y_ = 0;
  int frames_ = 0, drawnFrames_ = 0;
  bool drawn_ = false;
  bool closed_ = false;
};

// The window a play-through draws in: as fast as it steps, SDL's software
// renderer (as under Xvfb), no sound device.
inline engine::SdlFrontEndOptions PlayThroughWindow() {
  return {.window = true, .vsync = false, .softwareRenderer = true, .audio = false};
}

// A play-through's pictures, numbered in the order taken ("01-hub.png"), in
// the folder the environment variable names, one sub-folder per language
// ("_en" -> "en"); none are kept when the variable is not set.
class NumberedShots {
 public:
  NumberedShots(const char* variable, const std::string& language) {
    if (const char* root = std::getenv(variable)) {
      folder_ = std::filesystem::path(root) / language.substr(1);
      std::filesystem::create_directories(folder_);
    }
  }
  void Take(engine::SdlFrontEnd& window, const std::string& screen) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", ++count_);
    if (!folder_.empty()) window.SaveScreenshot((folder_ / (number + screen + ".png")).string());
  }

 private:
  std::filesystem::path folder_;
  int count_ = 0;
};

}  // namespace tests::window
