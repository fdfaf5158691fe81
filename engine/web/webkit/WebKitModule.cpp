// The entry of libgame_webkit.so (see engine/web/WebKitModuleApi.h).
#include "engine/web/WebKitModuleApi.h"
#include "engine/web/webkit/WebKitBackend.h"

namespace {

// Exports one unmangled C function that returns a table of four function pointers, so the
// library's caller needs to look up just that symbol. Snapshot adapts a view of the general type
// to the WebKit call.
bool Snapshot(engine::WebViewBackend& view,
              std::function<void(std::optional<engine::TextureData>)> done) {
  // For a view of another backend the cast gives null: the caller gets false and done is never
  // called.
  auto* webkit = dynamic_cast<engine::WebKitBackend*>(&view);
  if (!webkit) return false;
  webkit->Snapshot(std::move(done));
  return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const engine::WebKitModuleApi*
game_webkit_module() {
  static const engine::WebKitModuleApi api{engine::WebKitBackend::StartPlatform,
                                           engine::WebKitBackend::Create,
                                           engine::WebKitBackend::StopPlatform, Snapshot};
  return &api;
}
