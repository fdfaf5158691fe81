/*
 * Keeps a coins line on a label: ShowOn finds or adds the component, stores amount and unit and
 * writes the text at once, while Start subscribes to language changes so that Show can rebuild the
 * line from the stored values.
 */
#include "game/sidegames/restaurant/menus/CoinsCaption.h"

#include "engine/render/TextMesh.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/restaurant/look/RestaurantTexts.h"

namespace game::sidegames::restaurant {

void CoinsCaption::ShowOn(engine::GameObject* label, int coins, std::string_view unit) {
  if (!label) return;
  auto* caption = label->GetComponent<CoinsCaption>();
  if (!caption) caption = label->AddComponent<CoinsCaption>();
  caption->coins = coins;
  caption->unit = unit;
  caption->Show();
}

void CoinsCaption::Show() {
  if (auto* label = GetComponent<engine::TextMesh>())
    label->text = RestaurantTexts::Get("coinsCaption") + unit + std::to_string(coins);
}

void CoinsCaption::Start() {
  frame::LanguageManager::LanguageChanged.Add(this, [this] { Show(); });
}

}  // namespace game::sidegames::restaurant
