/*
 * Builds what a story test needs in the scene and takes the panel away again. Awake or a command
 * leads to SetupScene, whose two steps each look for an existing object first, so repeated calls
 * add nothing. CleanupScene stops the story and destroys the panel, but leaves the event system in
 * place.
 */
#include "game/devtools/StoryPlayerSceneSetup.h"

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/devtools/StoryPlayerTestUI.h"
#include "game/stories/player/StoryPlayer.h"

namespace StoryPlayerModule {

void StoryPlayerSceneSetup::Awake() {
  if (autoSetupOnAwake) SetupScene();
}

void StoryPlayerSceneSetup::SetupScene() {
  engine::Log::Info("[StoryPlayerSceneSetup] 开始设置场景...");
  if (createEventSystem) SetupEventSystem();
  if (createTestUI) SetupTestUI();
  engine::Log::Info("[StoryPlayerSceneSetup] 场景设置完成");
}

void StoryPlayerSceneSetup::SetupEventSystem() {
  if (engine::FindObjectOfType<engine::ui::EventSystem>(true)) {
    engine::Log::Info("[StoryPlayerSceneSetup] EventSystem 已存在");
    return;
  }
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  engine::Log::Info("[StoryPlayerSceneSetup] 已创建 EventSystem");
}

void StoryPlayerSceneSetup::SetupTestUI() {
  if (engine::FindObjectOfType<StoryPlayerTestUI>(true)) {
    engine::Log::Info("[StoryPlayerSceneSetup] 测试UI已存在");
    return;
  }
  engine::GameObject* obj = engine::GameObject::Create("StoryPlayerTestUI", transform());
  // The interface is built at once, without waiting for the panel's Start; when Start runs later,
  // CreateTestUI finds the canvas and returns.
  obj->AddComponent<StoryPlayerTestUI>()->CreateTestUI();
  engine::Log::Info("[StoryPlayerSceneSetup] 已创建测试UI");
}

void StoryPlayerSceneSetup::CleanupScene() {
  StoryPlayer::Stop();
  if (auto* panel = engine::FindObjectOfType<StoryPlayerTestUI>(true)) {
    // Destroying the whole object also removes the canvas, which is parented under it.
    engine::Destroy(panel->gameObject());
    engine::Log::Info("[StoryPlayerSceneSetup] 已移除测试UI");
  }
  engine::Log::Info("[StoryPlayerSceneSetup] 场景清理完成");
}

bool StoryPlayerSceneSetup::RunCommand(std::string_view label) {
  if (label == "设置场景") SetupScene();
  else if (label == "清理场景") CleanupScene();
  else return false;
  return true;
}

}  // namespace StoryPlayerModule
