#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
//
//   auto* group = tabs->AddComponent<engine::ui::ToggleGroup>();
//   for (auto* t : tabToggles) t->SetGroup(group);
//   engine::ui::Toggle* on = group->ActiveToggle();
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour<ToggleGroup> {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

  // The toggles whose group is this one, in object order.
  std::vector<Toggle*> toggles() const;
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle);
  void SetAllTogglesOff();

 private:
  bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
