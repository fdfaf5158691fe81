#pragma once
// The trash bin: its door opens while the plate or a burnt ingredient comes
// near; what lands in it costs the round money.
//
//   if (bin->isCloseEnoughToTrashbin) ThrowTheStackAway();
//   bin->round = &state;   // by the scene
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class TrashBinController : public engine::Behaviour<TrashBinController> {
 public:
  RoundState* round = nullptr;
  std::shared_ptr<engine::AudioClip> deleteSfx;
  engine::Ref<engine::GameObject> deliveryPlate;
  std::vector<std::string> state;  // door closed, door open
  bool isCloseEnoughToTrashbin = false;

  void checkDistanceToDelivery();
  void updateDoorState(bool open);
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Start() override;
  void Update() override;
};

}  // namespace game::sidegames::restaurant
