#pragma once
// A small list control: one entry chosen at a time, shown in its label; a
// click steps to the next entry (wrapping). onValueChanged fires only when
// the chosen entry changes, as a dropdown's does.
//
//   auto* rates = obj->AddComponent<DropdownList>();
//   rates->options = {"0.5x", "1x"};  rates->onValueChanged.AddListener([](int i) { ... });
//   rates->SetValue(1);
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace game::media {

class DropdownList : public engine::Behaviour<DropdownList> {
 public:
  std::vector<std::string> options;
  engine::Ref<engine::ui::Text> captionText;
  engine::ui::UIEvent<int> onValueChanged;

  int value() const { return value_; }
  // Out-of-range entries are ignored.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void Next() {
    if (!options.empty()) SetValue((value_ + 1) % static_cast<int>(options.size()));
  }

  void Start() override;

 private:
  void RefreshCaption();
  int value_ = 0;
};

}  // namespace game::media
