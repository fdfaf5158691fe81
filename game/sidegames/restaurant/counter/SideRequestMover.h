#pragma once
// A drink handed out by a drinks bin: a plain one is carried straight to a
// customer; one to be made is dropped on the coffee maker, made there, then
// picked up and carried to a customer, or back to the maker when nobody in
// reach wants it. Its looks: entry 0 the empty cup, entry 1 the made drink
// (a customer's bubble shows entry 1 with the drag switched off).
//
//   drink->GetComponent<SideRequestMover>()->setMaterial(mover->beforeAfterMat[1]);
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class SideRequestMover : public engine::Behaviour<SideRequestMover> {
 public:
  RoundState* round = nullptr;  // handed over by the drinks station
  int sideReqID = 0;
  bool needsProcess = false;
  bool processFlag = false;
  bool isProcessed = false;
  bool isProcessing = false;
  bool isFinished = false;
  std::vector<std::shared_ptr<engine::Material>> beforeAfterMat;  // raw, made
  engine::Ref<engine::GameObject> processorMachine;
  engine::Ref<engine::GameObject> target;
  bool canGetDragged = true;
  float minDeliveryDistance = 1.0f;
  engine::Vector3 tmpPos, _Pos;

  void setMaterial(const std::shared_ptr<engine::Material>& material);
  void followInputPosition();
  void checkCorrectPlacement();
  void checkCorrectPlacementOnProcessor();
  void manageSecondDrag();
  void changeTargetsColor(engine::GameObject* to);

  engine::Routine processRawSideReq();
  engine::Routine followInputTimeIndependent();

  void Start() override;
  void Update() override;

 private:
  void SitOnMaker(float dx, float dy);
  void FreeMaker();
  void SetCanDeliver(bool can);
};

}  // namespace game::sidegames::restaurant
