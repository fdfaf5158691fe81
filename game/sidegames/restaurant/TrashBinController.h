#pragma once
// The trash bin: its door opens while the plate or a burnt ingredient comes
// near; what lands in it costs the round money.
//
//   if (bin->isCloseEnoughToTrashbin) ThrowTheStackAway();
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames {

class TrashBinController : public engine::Behaviour<TrashBinController> {
 public:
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

}  // namespace game::sidegames
