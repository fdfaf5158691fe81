#include "engine/frontend/PlatformMedia.h"

#include "engine/core/Screen.h"
#include "engine/frontend/MediaBackends.h"
#include "engine/video/VideoBackend.h"
#include "engine/web/WebViewBackend.h"
#ifdef GAME_HAVE_WEBKIT
#include "engine/web/webkit/WebKitBackend.h"
#endif
#ifdef GAME_HAVE_MPV
#include "engine/video/mpv/MpvVideo.h"
#endif

namespace engine {
namespace {

void Install([[maybe_unused]] SDL_Window* window, [[maybe_unused]] bool audio) {
#ifdef GAME_HAVE_MPV
  VideoBackend::InstallFactory(
      [audio]() -> std::unique_ptr<VideoBackend> { return MpvVideo::Create(audio); });
#endif
#ifdef GAME_HAVE_WEBKIT
  if (window)
    // The game's screen pixels to the desktop: the window shows the screen scaled.
    WebKitBackend::Install([window](Rect frame) {
      int x = 0, y = 0, w = 1, h = 1;
      SDL_GetWindowPosition(window, &x, &y);
      SDL_GetWindowSize(window, &w, &h);
      const float sx = float(w) / float(Screen::width()), sy = float(h) / float(Screen::height());
      return Rect{x + frame.x * sx, y + frame.y * sy, frame.width * sx, frame.height * sy};
    });
#endif
}

void Uninstall() {
#ifdef GAME_HAVE_WEBKIT
  WebKitBackend::Uninstall();
#endif
}

}  // namespace

void PlatformMedia::Use() { MediaBackends::Use({Install, Uninstall}); }

}  // namespace engine
