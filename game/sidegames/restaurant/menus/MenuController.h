#pragma once
// The restaurant's main menu ("Menu-dine"): free play, the career map, the
// add-on shop and the coin packs, and the coin balance. It always opens
// unfrozen, whatever the scene before left.
//
//   menu->AddComponent<MenuController>()->playerMoney = coinsLabel;
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class MenuController : public engine::Behaviour<MenuController> {
 public:
  float buttonAnimationSpeed = 9;
  bool canTap = true;
  std::shared_ptr<engine::AudioClip> tapSfx;
  engine::Ref<engine::GameObject> playerMoney;

  engine::Routine tapManager();
  engine::Routine animateButton(engine::Ref<engine::GameObject> button);
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Start() override;
  void Update() override;

 private:
  engine::Routine Open(std::string mode, std::string scene);
};

}  // namespace game::sidegames::restaurant
