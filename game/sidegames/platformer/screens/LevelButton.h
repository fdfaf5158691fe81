#pragma once
// A level button of the menu: a press records it as the menu's selected
// button, and the click that follows plays its level.
//
//   button->AddComponent<LevelButton>();  // levelIndex set by MainMenu::UnlockLevel
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace game::sidegames::platformer::screens {

class LevelButton : public engine::Behaviour<LevelButton>, public engine::ui::IPointerDownHandler {
 public:
  int levelIndex = 0;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
};

// A marker of the menu scene; it has no behaviour of its own.
class Menu : public engine::Behaviour<Menu> {};

}  // namespace game::sidegames::platformer::screens
