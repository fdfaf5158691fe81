/*
 * Keeps a text label on the current coin total: Follow attaches the component and shows today's
 * figure, and the subscription made in Awake redraws it through Show on each change.
 */
#include "game/shop/CoinsLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/ShopMoney.h"

namespace game::shop {

CoinsLabel* CoinsLabel::Follow(engine::GameObject* label, cards::Refresh refresh) {
  if (!label) return nullptr;
  auto* follower = label->GetComponent<CoinsLabel>();
  // A second call on the same label reuses its follower, so one label never subscribes twice this
  // way.
  if (!follower) follower = label->AddComponent<CoinsLabel>();
  follower->refresh = refresh;
  follower->Show(frame::StagesParser::currentMoney);
  return follower;
}

void CoinsLabel::Awake() {
  ShopMoney::Changed.Add(this, [this](int coins) { Show(coins); });
}

void CoinsLabel::Show(int coins) {
  cards::SetText(transform(), "", std::to_string(coins), refresh);
}

}  // namespace game::shop
