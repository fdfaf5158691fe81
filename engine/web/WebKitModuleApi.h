#pragma once
// What the loadable web view module (libgame_webkit.so) hands the engine:
// it exports one C function, GAME_WEBKIT_ENTRY, returning this table. The
// engine opens it with dlopen for the first web view in a window
// (engine/frontend/PlatformMedia), so programs that show no page never load
// WebKitGTK and its some 300 libraries. The module is built with the
// engine's headers and links none of its code: the engine symbols it calls
// are the program's own, which the program exports.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Rect.h"
#include "engine/render/TextureData.h"
#include "engine/web/WebViewBackend.h"

namespace engine {

struct WebKitModuleApi {
  // Game screen pixels to desktop pixels: where a view's window stands.
  void (*start)(std::function<Rect(Rect)> toDesktop);
  // Null, logged, when GTK does not start.
  std::unique_ptr<WebViewBackend> (*create)(WebViewSink sink);
  void (*stop)();
  // The page as shown; false when `view` is not the module's.
  bool (*snapshot)(WebViewBackend& view, std::function<void(std::optional<TextureData>)> done);
};

}  // namespace engine

#define GAME_WEBKIT_MODULE "libgame_webkit.so"
#define GAME_WEBKIT_ENTRY "game_webkit_module"
