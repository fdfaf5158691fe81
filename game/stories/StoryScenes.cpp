/*
 * Hooks up the three story parts in one call: the player, the picture-book scene and the knowledge
 * level's objects.
 */
#include "game/stories/StoryScenes.h"

#include "game/stories/knowledge/KnowledgeLevelObjects.h"
#include "game/stories/picturebook/PicStoryScene.h"
#include "game/stories/player/StoryPlayer.h"

namespace game::stories {

void Register() {
  StoryPlayerModule::StoryPlayer::AutoHookMainScene();
  PicBook::RegisterPicStoryScene();
  ViveradovUdiri::RegisterKnowledgeLevelObjects();
}

}  // namespace game::stories
