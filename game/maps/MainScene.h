#pragma once
// The hub's tap handling: a tap names the object whose physics collider lies
// under it, so an object with its collider switched off cannot be tapped.
//
//   auto* hub = engine::GameObject::Create("MainScene")->AddComponent<MainScene>();
//   MainScene::CreateTapTargets();
//   hub->onTargetTapped.Add([](const std::string& name) { if (name == "Play") Open(); });
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::maps {

class MainScene : public engine::Behaviour<MainScene> {
 public:
  static constexpr std::array<std::string_view, 6> kTapTargets{
      "Play", "ButtonSettings", "ButtonLeaderboard", "FreeCoins", "Custumization", "Zastava"};

  // The six targets, side by side, each with a box collider.
  static void CreateTapTargets();

  engine::Event<const std::string&> onTargetTapped;
  std::string lastTapped;  // empty until a tap hits a collider

  void Update() override;
};

}  // namespace game::maps
