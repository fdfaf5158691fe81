/*
 * Pressing the button stores its object as the menu's selectedButton; without a menu nothing
 * happens.
 */
#include "game/sidegames/platformer/LevelButton.h"

#include "game/sidegames/platformer/MainMenu.h"

namespace game::sidegames::platformer {

void LevelButton::OnPointerDown(engine::ui::PointerEventData&) {
  if (MainMenu* menu = MainMenu::Instance()) menu->selectedButton = gameObject();
}

}  // namespace game::sidegames::platformer
