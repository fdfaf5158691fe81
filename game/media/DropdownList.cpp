#include "game/media/DropdownList.h"

namespace game::media {

void DropdownList::SetValue(int index) {
  if (index < 0 || index >= static_cast<int>(options.size()) || index == value_) return;
  value_ = index;
  RefreshCaption();
  onValueChanged.Invoke(index);
}

void DropdownList::SetValueWithoutNotify(int index) {
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  value_ = index;
  RefreshCaption();
}

void DropdownList::Start() {
  if (auto* button = GetComponent<engine::ui::Button>())
    button->onClick.AddListener([this] { Next(); });
  RefreshCaption();
}

void DropdownList::RefreshCaption() {
  if (auto* caption = captionText.Get(); caption && value_ < static_cast<int>(options.size()))
    caption->SetText(options[static_cast<std::size_t>(value_)]);
}

}  // namespace game::media
