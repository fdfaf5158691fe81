#pragma once
// A drinks bin: a press hands out one drink, a plain one to carry straight
// to a customer or one to be made on the coffee maker first, then it cools
// down. Full plates do not concern it.
//
//   drinks->round = &state;   // by the scene
//   if (round->canDeliverSideRequest()) CheckDrinkDistance();   // customers
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/sidegames/restaurant/round/RoundState.h"
#include "engine/render/Material.h"

namespace game::sidegames::restaurant {

class SideRequestsController : public engine::Behaviour<SideRequestsController> {
 public:
  RoundState* round = nullptr;  // handed over by the scene

  bool needsProcess = false;
  std::vector<std::shared_ptr<engine::Material>> beforeAfterMat;  // 0: the bin's look when made drinks
  std::vector<engine::Ref<engine::GameObject>> sideRequestsArray;  // entry sideReqID - 1 is ours
  int sideReqID = 1;
  float delayTime = 1.0f;
  bool canCreate = true;
  std::shared_ptr<engine::AudioClip> itemPick;

  void managePlayerDrag();
  void createSideRequest();
  void createRawSideRequest();
  static void SafeSetTag(engine::GameObject& obj, const std::string& tag);
  engine::Routine reactivate();
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Start() override;
  void Update() override;

 private:
  engine::GameObject* HandOut(const std::string& suffix, const std::string& tag);
};

}  // namespace game::sidegames::restaurant
