#pragma once
// The grill: cooks a raw ingredient, keeps it warm, burns it when it is left
// too long. Its lamp tells which: idle, warm or burnt.
//
//   if (grill->isEmpty) PutOnGrill();   // the ingredient runs the cooking
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace game::sidegames::restaurant {

class GrillController : public engine::Behaviour<GrillController> {
 public:
  inline static float grillTimer = 3.0f;           // seconds of cooking
  inline static float grillKeepWarmTimer = 5.0f;   // seconds it stays good while hands are empty

  bool isEmpty = true;
  bool isWarm = false;
  bool isOverburned = false;
  std::shared_ptr<engine::AudioClip> frySfx, readySfx, overburnSfx;
  engine::Ref<engine::GameObject> lightGO;
  std::vector<std::shared_ptr<engine::Material>> statusMat;  // idle, warm, burnt

  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Start() override;
  void Update() override;

 private:
  void ShowLamp(int index);
};

}  // namespace game::sidegames::restaurant
