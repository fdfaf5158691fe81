#pragma once
// What the loadable video module (libgame_mpv.so) hands the engine: it
// exports one C function, GAME_MPV_ENTRY, returning this table. The engine
// opens it with dlopen for the first video (engine/frontend/PlatformMedia),
// so programs that play none never load libmpv. Like the web view module it
// links none of the engine: it calls the program's own, exported.
#include <memory>

#include "engine/video/VideoBackend.h"

namespace engine {

struct MpvModuleApi {
  // Null, logged, when mpv does not start. `audio` false: no sound device.
  std::unique_ptr<VideoBackend> (*create)(bool audio);
};

}  // namespace engine

#define GAME_MPV_MODULE "libgame_mpv.so"
#define GAME_MPV_ENTRY "game_mpv_module"
