#pragma once
// The platformer's menu; for now only the level it hands to the game scene.
//
//   MainMenu::selectedLevel = 3;  engine::SceneManager::LoadScene("KnightGame");  // map4.tmx
#include "engine/core/Component.h"

namespace game::sidegames::platformer {

class MainMenu : public engine::Behaviour<MainMenu> {
 public:
  // 0-based; keeps its value for the whole run of the app.
  inline static int selectedLevel = 0;
};

}  // namespace game::sidegames::platformer
