/*
 * Keeps an on/off state, shows it through a graphic's alpha, and lets a group hold its toggles to
 * one at a time. A toggle going on calls NotifyToggleOn, which switches the others off through
 * their own Set, so their listeners run too, even when the first change was made without
 * notifying.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// ---- Toggle ----

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
  group_ = group;
  // A toggle that joins while on becomes the group's choice and turns the others off.
  if (group && isOn_) group->NotifyToggleOn(this);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  // In a group that must keep one on, the one that is on stays on.
  if (!on && g && !g->allowSwitchOff() && g->ActiveToggle() == this) return;
  // Set before the group is told, so listeners of the toggles it turns off already see this one
  // on.
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(this);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) {
    Color c = g->tint();
    // Only alpha changes, so the tint's color survives being hidden.
    c.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(c);
  }
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

// ---- ToggleGroup ----

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>(true))
    if (t->group() == this) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  // A toggle that is on but inactive or disabled does not count, so it does not block switching
  // off.
  for (Toggle* t : toggles())
    if (t->isOn() && t->isActiveAndEnabled()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  bool keep = allowSwitchOff_;
  allowSwitchOff_ = true;  // so the others may go off
  for (Toggle* t : toggles())
    if (t != toggle) t->SetIsOn(false);
  allowSwitchOff_ = keep;
}

void ToggleGroup::SetAllTogglesOff() {
  bool keep = allowSwitchOff_;
  // Otherwise the active toggle would refuse to go off.
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) t->SetIsOn(false);
  allowSwitchOff_ = keep;
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

Graphic* Toggle::graphic() const { return graphic_.Get(); }

}  // namespace engine::ui
