#pragma once
// The visible band of a panel's scrolling list: items the carousel moved out
// of it are not drawn and take no taps, so a list longer than its panel does
// not spill over the hub.
//
//   auto* window = tabs->AddComponent<hub::PanelWindow>();
//   window->items = tabCards;  window->low = -2.8f;  window->high = 1.9f;
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::maps::hub {

class PanelWindow : public engine::Behaviour<PanelWindow> {
 public:
  std::vector<engine::Ref<engine::GameObject>> items;
  float low = 0, high = 0;  // y band relative to the window's own object

  void LateUpdate() override;

 private:
  // Colliders this window switched off, so it gives back only those.
  std::vector<engine::Ref<engine::Component>> offByWindow_;
  void Show(engine::GameObject* item, bool shown);
};

}  // namespace game::maps::hub
