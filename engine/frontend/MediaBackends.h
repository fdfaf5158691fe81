#pragma once
// Puts the real web view and video player behind the engine's models while a
// front end runs, when the program chose them: WebKitGTK views over the game
// window (a window only), and libmpv pictures into the game's textures
// (window or offscreen; sound only with a window). Without that choice, or in
// builds without those libraries, the models stay.
//
//   engine::PlatformMedia::Use();                    // the game's main, media tests
//   engine::MediaBackends::Install(window, audio);   // SdlFrontEnd::Open does this
//   engine::MediaBackends::Uninstall();              // and its destructor this
//
// No program links those libraries: PlatformMedia opens them as loadable
// modules the first time a page or a video is shown.
#include <SDL.h>

#include <functional>

namespace engine {

class MediaBackends {
 public:
  struct Installer {
    std::function<void(SDL_Window* window, bool audio)> install;
    std::function<void()> uninstall;
  };
  // What Install and Uninstall put in place and take away; empty: nothing.
  static void Use(Installer installer);

  static void Install(SDL_Window* window, bool audio);
  static void Uninstall();
};

}  // namespace engine
