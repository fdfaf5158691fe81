/*
 * Notes the pressed button in the menu, if there is one, so that the click's MainMenu::SelectLevel
 * finds its level.
 */
#include "game/sidegames/platformer/screens/LevelButton.h"

#include "game/sidegames/platformer/screens/MainMenu.h"

namespace game::sidegames::platformer::screens {

void LevelButton::OnPointerDown(engine::ui::PointerEventData&) {
  if (MainMenu* menu = MainMenu::Instance()) menu->selectedButton = gameObject();
}

}  // namespace game::sidegames::platformer::screens
