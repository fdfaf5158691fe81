#include "game/stories/StoryScenes.h"

#include "game/stories/player/StoryPlayer.h"

namespace game::stories {

void Register() { StoryPlayerModule::StoryPlayer::AutoHookMainScene(); }

}  // namespace game::stories
