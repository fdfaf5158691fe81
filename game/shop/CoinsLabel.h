#pragma once
// A label that shows the coins held (the total behind ShopMoney's door) and
// follows every change of it, so no screen reads the store for its number.
//
//   CoinsLabel::Follow(coinsNumber);          // "1250" now, and after each payment
//   CoinsLabel::Follow(counter, cards::Keep); // without fitting the label's size
#include "engine/core/Component.h"
#include "game/shop/ShopCards.h"

namespace engine {
class GameObject;
}

namespace game::shop {

class CoinsLabel : public engine::Behaviour<CoinsLabel> {
 public:
  // Adds (or finds) the follower on `label`'s object and shows the total.
  static CoinsLabel* Follow(engine::GameObject* label, cards::Refresh refresh = cards::Fit);

  cards::Refresh refresh = cards::Fit;

  void Show(int coins);
  void Awake() override;
};

}  // namespace game::shop
