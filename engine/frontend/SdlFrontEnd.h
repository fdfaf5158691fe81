#pragma once
// The game on a screen through SDL2: a window scaled to fit the desktop
// showing the engine's screen (Screen::width x height), or, without a
// window, an offscreen picture of it for screenshots and tests. Each frame
// is drawn at the screen's size into a texture, then shown scaled.
//
//   engine::SdlFrontEnd window({.window = true});
//   if (!window.Open()) return 1;
//   while (window.PumpEvents()) { engine.Step(1.0 / 60); window.Present(); }
//
// While a window is open, Application::OpenURL hands web links to the
// desktop. One SdlFrontEnd at a time: closing it shuts SDL down.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frontend/FrontEnd.h"
#include "engine/frontend/SdlAudioOutput.h"
#include "engine/frontend/SdlInput.h"
#include "engine/frontend/SdlPainter.h"
#include "engine/render/TextureData.h"

namespace engine {

struct SdlFrontEndOptions {
  bool window = true;  // false: offscreen only
  std::string title = "Math Monkey";
  bool vsync = true;
  // SDL's software renderer, the same on every machine (tests, CI).
  bool softwareRenderer = false;
  bool audio = true;  // with a window: sound through SDL2_mixer
};

class SdlFrontEnd final : public FrontEnd {
 public:
  explicit SdlFrontEnd(SdlFrontEndOptions options = {});
  ~SdlFrontEnd() override;
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  bool Open() override;
  bool PumpEvents() override;
  void Present() override;
  bool SaveScreenshot(const std::string& path) override;

  // The frame last presented, at the screen's size; empty before the first.
  TextureData ReadPixels();
  SDL_Window* window() const { return window_; }
  const SdlPainter* painter() const { return painter_.get(); }
  // True once vsync holds each present to the display's rate.
  bool vsync() const { return vsync_; }

 private:
  bool OpenWindow(int width, int height);
  bool EnsureTarget(int width, int height);
  void WindowEvent(const SDL_WindowEvent& e);
  // Tells the painter when a scene was loaded or unloaded since the last
  // frame; true then.
  bool NoteScenes();

  SdlFrontEndOptions options_;
  bool videoStarted_ = false;
  bool ttfStarted_ = false;
  bool presented_ = false;
  bool vsync_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // what an offscreen renderer draws on
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  std::unique_ptr<SdlPainter> painter_;
  std::vector<int> sceneHandles_;  // of the scenes loaded at the last frame
  std::unique_ptr<SdlAudioOutput> audio_;
  SdlInput input_;
};

}  // namespace engine
