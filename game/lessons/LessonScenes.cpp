#include "game/lessons/LessonScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/frame/ui/FrameObjects.h"

namespace game::lessons {

void Register() {
  engine::SceneManager::Register("MathGame", 2, [](engine::Scene&) {
    frame::CreateSceneCamera("Main Camera");
    engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    frame::CreateLoadingDoor();
    frame::CreateBackButton("ButtonBack");
  });
  engine::SceneManager::Register("LevelSelection", 3, [](engine::Scene&) {
    frame::CreateSceneCamera("Main Camera");
    frame::CreateBackButton("ButtonBack");
  });
}

}  // namespace game::lessons
