#pragma once
// The serving plate: pressed while it carries a stack it follows the finger;
// released on a customer in reach it hands the stack over, near the trash
// bin it throws the stack away at a cost, and it always goes back to its
// rest place, where it stays locked for a moment.
//
//   plate->round = &state;   // by the scene
//   if (round->canDeliverOrder()) CheckPlateDistance();   // customers, trash bin
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class PlateController : public engine::Behaviour<PlateController> {
 public:
  RoundState* round = nullptr;

  engine::Vector3 initialPosition;
  engine::Ref<engine::GameObject> trashbin;
  std::shared_ptr<engine::AudioClip> trashSfx;
  engine::Ref<engine::GameObject> money3dText;  // template
  engine::Vector3 _Pos;

  void manageDeliveryDrag();
  engine::Routine createDeliveryPackage();
  void resetPosition();
  engine::Routine reactivate();
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);
  // No ids in the round's queue, and the stacked ingredients gone.
  void EmptyPlate();

  void Start() override;
  void Update() override;
};

}  // namespace game::sidegames::restaurant
