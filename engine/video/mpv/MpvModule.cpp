// The entry of libgame_mpv.so (see engine/video/MpvModuleApi.h).
#include "engine/video/MpvModuleApi.h"
#include "engine/video/mpv/MpvVideo.h"

namespace {

std::unique_ptr<engine::VideoBackend> Create(bool audio) { return engine::MpvVideo::Create(audio); }

}  // namespace

// The unmangled name lets dlsym find this entry, and the static table stays valid after the call
// for as long as the module is loaded.
extern "C" __attribute__((visibility("default"))) const engine::MpvModuleApi* game_mpv_module() {
  static const engine::MpvModuleApi api{Create};
  return &api;
}
