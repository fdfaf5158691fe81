#pragma once
// The simple runner menu: three big buttons that play their animation and
// then open the scene at build index 3, and two switches that only change
// their own look (the sound bank and the store are left alone).
//
//   auto* menu = obj->AddComponent<MainMenuManager>();
//   menu->arrayOfButtonMeshes = {soundOn, soundOff, musicOn, musicOff};
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace game::runner::menus {

class MainMenuManager : public engine::Behaviour<MainMenuManager> {
 public:
  static constexpr int CAMPAIGN_MODE = 1;
  static constexpr int TIME_MODE = 2;
  static constexpr int MORE_APPS = 3;
  static constexpr int kNextScene = 3;

  engine::Ref<engine::GameObject> clickedOnObj;
  // The switches' looks, drawn as sprites: 0 sound on, 1 sound off, 2 music on, 3 music off.
  std::array<std::shared_ptr<engine::Sprite>, 4> arrayOfButtonMeshes;
  bool soundOn = true;
  bool musicOn = true;

  void Update() override;

 private:
  engine::Routine LoadWhenStill(engine::Ref<engine::GameObject> button);
  void Switch(engine::GameObject* button, bool& on, int onLook, int offLook);
};

}  // namespace game::runner::menus
