#pragma once
// Runs layout over a rect's subtree now: layout sizes are gathered bottom up
// and applied top down, widths first, then heights.
//
//   list->AddItem(row);
//   engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
//   float h = content->rect().height;   // already includes the new row
namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine::ui
