/*
 * Ties the engine's backend factories to the loadable modules: Use registers Install and
 * Uninstall, and the factories open a module only when a player or view is asked for. The started
 * flag, set by the first web view and cleared by Uninstall, decides whether stop and snapshot
 * reach the WebKit module.
 */
#include "engine/frontend/PlatformMedia.h"

#include "engine/core/Screen.h"
#include "engine/frontend/MediaBackends.h"
#include "engine/frontend/MediaModule.h"
#include "engine/video/MpvModuleApi.h"
#include "engine/web/WebKitModuleApi.h"

namespace engine {
namespace {

const WebKitModuleApi* WebKit() {
  return MediaModule::Open<WebKitModuleApi>(GAME_WEBKIT_MODULE, GAME_WEBKIT_ENTRY);
}

const MpvModuleApi* Mpv() {
  return MediaModule::Open<MpvModuleApi>(GAME_MPV_MODULE, GAME_MPV_ENTRY);
}

bool& WebKitStarted() {
  static bool started = false;
  return started;
}

// The game's screen pixels to the desktop: the window shows the screen scaled.
std::function<Rect(Rect)> ToDesktop(SDL_Window* window) {
  return [window](Rect frame) {
    int x = 0, y = 0, w = 1, h = 1;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    // A 1920 wide window showing a 960 wide screen gives sx = 2, so x = 100 lands 200 pixels right
    // of the window's left edge.
    const float sx = float(w) / float(Screen::width()), sy = float(h) / float(Screen::height());
    return Rect{x + frame.x * sx, y + frame.y * sy, frame.width * sx, frame.height * sy};
  };
}

void Install(SDL_Window* window, bool audio) {
  VideoBackend::InstallFactory([audio]() -> std::unique_ptr<VideoBackend> {
    const MpvModuleApi* mpv = Mpv();
    return mpv ? mpv->create(audio) : nullptr;
  });
  if (!window) return;
  WebViewBackend::InstallFactory([window](WebViewSink sink) -> std::unique_ptr<WebViewBackend> {
    const WebKitModuleApi* webkit = WebKit();
    if (!webkit) return nullptr;
    // start must come before the first create; later views skip it until Uninstall clears the
    // flag.
    if (!WebKitStarted()) {
      webkit->start(ToDesktop(window));
      WebKitStarted() = true;
    }
    return webkit->create(std::move(sink));
  });
}

void Uninstall() {
  WebViewBackend::InstallFactory({});
  if (!WebKitStarted()) return;
  WebKitStarted() = false;
  // Not null: the flag is set only after the table was found, and OpenEntry remembers it.
  WebKit()->stop();
}

}  // namespace

void PlatformMedia::Use() { MediaBackends::Use({Install, Uninstall}); }

bool PlatformMedia::Snapshot(WebViewBackend& view,
                             std::function<void(std::optional<TextureData>)> done) {
  // Only a view made by the module can be its; no view, no loading.
  if (!WebKitStarted()) return false;
  return WebKit()->snapshot(view, std::move(done));
}

}  // namespace engine
