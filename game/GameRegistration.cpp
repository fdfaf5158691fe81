#include "game/GameRegistration.h"

#include "game/frame/FrameScenes.h"

namespace game {

void RegisterAll() { frame::Register(); }

}  // namespace game
