#pragma once
// The hub's controller on its main camera: tap handling (a tap names the
// object whose physics collider lies under it, so an object with its collider
// switched off cannot be tapped) and the language flag and texts.
//
//   camera->AddComponent<MainScene>();  MainScene::CreateTapTargets();
//   hub->onTargetTapped.Add([](const std::string& name) { if (name == "Play") Open(); });
//   camera->SendMessage("PromeniZastavuNaOsnovuImena");  // flag and texts follow the language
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
  // The flag picture's number of a language suffix: 1..15, 0 for any other.
  static int FlagNumber(std::string_view language);

  void PromeniZastavuNaOsnovuImena();

  engine::Event<const std::string&> onTargetTapped;
  std::string lastTapped;  // empty until a tap hits a collider

  void Update() override;
  static void DeclareMethods(engine::MethodTable& t);
};

}  // namespace game::maps
