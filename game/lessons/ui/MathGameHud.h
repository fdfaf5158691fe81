#pragma once
// Holder of a description label placed in scene data.
//
//   auto* hud = obj->AddComponent<MathGameHud>();  hud->descriptionText = label;
//   hud->SetDescription("数一数");
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace MathGame::UI {

class MathGameHud : public engine::Behaviour<MathGameHud> {
 public:
  void SetDescription(const std::string& text) {
    if (auto* label = descriptionText.Get()) label->SetText(text);
  }
  engine::Ref<engine::ui::Text> descriptionText;
};

}  // namespace MathGame::UI
