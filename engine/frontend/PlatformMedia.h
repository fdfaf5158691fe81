#pragma once
// The platform's web view and video player (WebKitGTK, libmpv) for the
// front end, from the loadable modules beside the program (see
// engine/web/WebKitModuleApi.h, engine/video/MpvModuleApi.h and
// MediaBackends.h). Each module is opened the first
// time it is needed: the first web view in a window, the first video.
// A missing module is logged once and the headless model stays.
//
//   int main() { engine::PlatformMedia::Use(); ... }
#include <functional>
#include <optional>

#include "engine/render/TextureData.h"
#include "engine/web/WebViewBackend.h"

namespace engine {

class PlatformMedia {
 public:
  // From now on, each front end that opens installs them.
  static void Use();

  // The page a WebKit view shows, for screenshots; false when `view` is not
  // WebKit's. `done` gets nothing when the picture fails.
  static bool Snapshot(WebViewBackend& view, std::function<void(std::optional<TextureData>)> done);
};

}  // namespace engine
