#pragma once
// The restaurant's add-on shop ("Shop-dine"): three add-ons bought once
// each with restaurant coins; an owned one shows green and cannot be tapped.
//
//   shop->AddComponent<ShopController>()->totalItemsForSale = {a, b, c};
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class ShopController : public engine::Behaviour<ShopController> {
 public:
  float buttonAnimationSpeed = 9;
  bool canTap = true;
  std::shared_ptr<engine::AudioClip> coinsCheckout, tapSfx;
  engine::Ref<engine::GameObject> playerMoney;
  int availableMoney = 0;
  std::vector<engine::Ref<engine::GameObject>> totalItemsForSale;
  std::string saveName;  // key of the last purchase

  engine::Routine tapManager();
  engine::Routine animateButton(engine::Ref<engine::GameObject> button);
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Start() override;
  void Update() override;

 private:
  engine::Routine Buy(engine::Ref<engine::GameObject> item);
  engine::Routine Back(engine::Ref<engine::GameObject> button);
};

}  // namespace game::sidegames::restaurant
