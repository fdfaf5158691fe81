#pragma once
// An ingredient bin of the counter: a press on it hands out one ingredient
// (a raw one when it must be cooked) unless something is already in hand,
// then it cools down.
//
//   auto* bin = GameObject::Create("Cheese")->AddComponent<IngredientsController>();
//   bin->ingredientsArray = templates.ingredients;  bin->factoryID = 4;  bin->round = &state;
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class IngredientsController : public engine::Behaviour<IngredientsController> {
 public:
  // Something is being carried: no station hands out, the plate stays put.
  // The hand is the pointer's; a hand-out and a pick-up fill it.
  static bool itemIsInHand() { return RestaurantPointer::InHand(); }

  RoundState* round = nullptr;  // handed over by the scene

  std::vector<engine::Ref<engine::GameObject>> ingredientsArray;  // entry factoryID - 1 is ours
  int factoryID = 1;
  bool needsProcess = false;
  float delayTime = 1.0f;
  bool canCreate = true;
  std::shared_ptr<engine::AudioClip> itemPick;

  void managePlayerDrag();
  void createIngredient();
  void createRawIngredient();
  static void SafeSetTag(engine::GameObject& obj, const std::string& tag);
  engine::Routine reactivate();
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Start() override;
  void Update() override;

 private:
  engine::GameObject* HandOut(const std::string& suffix, const std::string& tag);
};

}  // namespace game::sidegames::restaurant
