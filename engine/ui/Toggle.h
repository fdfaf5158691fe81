#pragma once
// An on/off control: a click flips isOn (within a group: turns it on and the
// others off) and raises onValueChanged; the check graphic shows when on.
//
//   auto* sound = obj->AddComponent<engine::ui::Toggle>();
//   sound->SetGraphic(checkmark);  sound->SetIsOn(settings.sound);
//   sound->onValueChanged.AddListener([](bool on) { Audio::SetMuted(!on); });
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable>, public IPointerClickHandler {
 public:
  using ToggleEvent = UIEvent<bool>;

  ToggleEvent onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);
  // Shown (alpha 1) when on, hidden (alpha 0) when off.
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace engine::ui
