#pragma once
// Insets from the four edges of a rect, e.g. a layout group's padding.
//
//   group->SetPadding({10, 10, 20, 0});   // left, right, top, bottom
//   float inner = rect.width - group->padding().horizontal();
namespace engine::ui {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine::ui
