#pragma once
// Prepares a story test scene: an event system when there is none, and the
// story test panel (StoryPlayerTestUI) under this object.
//
//   engine::GameObject::Create("Setup")->AddComponent<StoryPlayerModule::StoryPlayerSceneSetup>();
//   setup->CleanupScene();   // stops the story and removes the panel
#include <string_view>

#include "engine/core/Component.h"

namespace StoryPlayerModule {

class StoryPlayerSceneSetup : public engine::Behaviour<StoryPlayerSceneSetup> {
 public:
  // "自动设置"
  bool autoSetupOnAwake = true;
  bool createTestUI = true;
  bool createEventSystem = true;

  void Awake() override;

  void SetupScene();
  void SetupEventSystem();
  void SetupTestUI();
  void CleanupScene();
  // Developer commands by label ("设置场景", "清理场景"); false for an unknown one.
  bool RunCommand(std::string_view label);
};

}  // namespace StoryPlayerModule
