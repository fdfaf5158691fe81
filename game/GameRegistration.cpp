/*
 * Runs the registration function of each subsystem in one fixed sequence, from the frame scenes to
 * the developer tools. It keeps no state, so a second call runs every step again, and an exception
 * from one step leaves the later ones unregistered.
 */
#include "game/GameRegistration.h"

#include "game/devtools/DevToolsScenes.h"
#include "game/frame/FrameScenes.h"
#include "game/lessons/LessonScenes.h"
#include "game/maps/MapScenes.h"
#include "game/runner/endscene/EndScenes.h"
#include "game/runner/menus/MenuScenes.h"
#include "game/media/MediaScenes.h"
#include "game/net/startup/PrepareManagersBootstrap.h"
#include "game/runner/run/RunScenes.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/sidegames/restaurant/RestaurantScenes.h"
#include "game/stories/StoryScenes.h"

namespace game {

void RegisterAll() {
  frame::Register();
  net::PrepareManagersBootstrap::RegisterLaunchHook();
  lessons::Register();
  media::Register();
  maps::Register();
  runner::run::Register();
  runner::menus::Register();
  runner::endscene::Register();
  sidegames::platformer::Register();
  sidegames::restaurant::Register();
  stories::Register();
  devtools::Register();
}

}  // namespace game
