#pragma once
// The floating money text: shows `myText`, grows to twice its width while
// rising, then drifts up for 2 s of game time and goes.
//
//   auto* t = engine::Instantiate(moneyTemplate, at, rot)->GetComponent<TextMeshController>();
//   t->myText = "$118";   // before its first frame
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::sidegames::restaurant {

class TextMeshController : public engine::Behaviour<TextMeshController> {
 public:
  std::string myText;
  engine::Vector3 startScale;

  // A copy of `floatingText` (a template carrying this component) at `at`,
  // unrotated, showing `text`; nothing without a template.
  static void Spawn(const engine::Ref<engine::GameObject>& floatingText, engine::Vector3 at, std::string text);

  void Start() override;

 private:
  engine::Routine scaleUp();
};

}  // namespace game::sidegames::restaurant
