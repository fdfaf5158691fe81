#pragma once
// The restaurant's coin-pack screen ("BuyCoinPack-dine"): a tap on a pack
// adds its coins to the restaurant's balance.
//
//   screen->AddComponent<MoneyController>()->playerMoney = coinsLabel;
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class MoneyController : public engine::Behaviour<MoneyController> {
 public:
  float buttonAnimationSpeed = 9;
  bool canTap = true;
  std::shared_ptr<engine::AudioClip> coinsCheckout, tapSfx;
  engine::Ref<engine::GameObject> playerMoney;
  int availableMoney = 0;

  // The coins a pack adds, by its name; 0 for anything else.
  static int CoinsOf(std::string_view pack);

  engine::Routine tapManager();
  engine::Routine animateButton(engine::Ref<engine::GameObject> button);
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Start() override;
  void Update() override;

 private:
  engine::Routine Buy(engine::Ref<engine::GameObject> pack, int coins);
  engine::Routine Back(engine::Ref<engine::GameObject> button);
};

}  // namespace game::sidegames::restaurant
