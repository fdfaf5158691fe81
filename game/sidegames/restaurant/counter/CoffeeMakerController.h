#pragma once
// The coffee maker: makes a drink dropped on it in a few seconds and holds it
// until it is carried off; it never spoils one. Its lamp and stream show
// while it works.
//
//   if (maker->isEmpty) PutOnMaker();   // the drink runs the making
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace game::sidegames::restaurant {

class CoffeeMakerController : public engine::Behaviour<CoffeeMakerController> {
 public:
  inline static float processTimer = 5.0f;  // seconds to make a drink

  bool isOn = false;
  bool isEmpty = true;
  std::shared_ptr<engine::AudioClip> processSfx;
  engine::Ref<engine::GameObject> lightGO;
  engine::Ref<engine::GameObject> pourGO;
  std::vector<std::shared_ptr<engine::Material>> statusMat;  // idle, on

  void playSfx();

  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
};

}  // namespace game::sidegames::restaurant
