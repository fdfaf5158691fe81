#pragma once
// What the loadable media modules hand the engine. Each module
// (libgame_webkit.so, libgame_mpv.so) exports one C function returning its
// table; the engine opens a module with dlopen the first time a web view or
// a video player is made (PlatformMedia), so programs that show neither
// never load WebKitGTK or libmpv and their some 300 libraries.
//
// The modules are built with the engine's headers and link none of its
// code: the engine symbols they call are the program's own (exported by it).
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Rect.h"
#include "engine/render/TextureData.h"
#include "engine/video/VideoBackend.h"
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

struct MpvModuleApi {
  // Null, logged, when mpv does not start. `audio` false: no sound device.
  std::unique_ptr<VideoBackend> (*create)(bool audio);
};

}  // namespace engine

#define GAME_WEBKIT_MODULE "libgame_webkit.so"
#define GAME_WEBKIT_ENTRY "game_webkit_module"
#define GAME_MPV_MODULE "libgame_mpv.so"
#define GAME_MPV_ENTRY "game_mpv_module"
