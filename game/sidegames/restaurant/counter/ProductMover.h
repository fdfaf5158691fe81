#pragma once
// An ingredient handed out by a bin: dragged onto the plate, where it joins
// the stack; a raw one goes onto the grill, cooks, keeps warm while nothing
// is in hand and then burns; a cooked one is carried to the plate, a burnt
// one to the trash bin. Switched off on the pictures in a customer's bubble
// and once it lies on the plate.
//
//   auto* m = engine::Instantiate(tpl, at, rot)->GetComponent<ProductMover>();
//   m->factoryID = 3;  m->needsProcess = true;   // before its first frame
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class ProductMover : public engine::Behaviour<ProductMover> {
 public:
  RoundState* round = nullptr;  // handed over by the bin
  int factoryID = 0;
  bool needsProcess = false;
  bool processFlag = false;
  bool isProcessed = false;
  bool isOverburned = false;
  bool isProcessing = false;
  std::vector<std::shared_ptr<engine::Material>> beforeAfterMat;  // raw, cooked, burnt
  engine::Ref<engine::GameObject> target;
  bool canGetDragged = true;
  engine::Ref<engine::GameObject> serverPlate, grill, trashBin;
  bool isFinished = false;
  float minDeliveryDistance = 1.0f;
  engine::Vector3 tmpPos;
  engine::Ref<engine::GameObject> money3dText;  // template
  engine::Vector3 _Pos;

  void followInputPosition();
  void checkCorrectPlacement();
  void checkCorrectPlacementOnProcessor();
  void manageSecondDrag();
  void manageDiscard();
  void changeTargetsColor(engine::GameObject* to);

  engine::Routine processRawIngredient();
  engine::Routine followInputTimeIndependent();
  engine::Routine discardIngredient();

  void Start() override;
  void Update() override;

 private:
  void StackOnPlate();
  void BackOnGrill();
  void SetLook(int index);
};

}  // namespace game::sidegames::restaurant
