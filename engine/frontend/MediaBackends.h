#pragma once
// Puts the real web view and video player behind the engine's models while a
// front end runs: WebKitGTK views over the game window (a window only), and
// libmpv pictures into the game's textures (window or offscreen; sound only
// with a window). Builds without those libraries keep the models.
//
//   engine::MediaBackends::Install(window, audio);   // SdlFrontEnd::Open does this
//   engine::MediaBackends::Uninstall();              // and its destructor this
#include <SDL.h>

namespace engine {

class MediaBackends {
 public:
  static void Install(SDL_Window* window, bool audio);
  static void Uninstall();
};

}  // namespace engine
