#pragma once
// The floating money text: shows `myText`, grows to twice its width while
// rising, then drifts up for 2 s of game time and goes.
//
//   auto* t = engine::Instantiate(moneyTemplate, at, rot)->GetComponent<TextMeshController>();
//   t->myText = "$118";   // before its first frame
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::sidegames {

class TextMeshController : public engine::Behaviour<TextMeshController> {
 public:
  std::string myText;
  engine::Vector3 startScale;

  void Start() override;

 private:
  engine::Routine scaleUp();
};

}  // namespace game::sidegames
