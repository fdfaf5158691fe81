#pragma once
// Reads a rect's layout sizes from the layout elements on its object: the
// highest-priority element with an opinion (>= 0) wins, ties go to the
// larger value; none gives 0. Preferred is never below min.
//
//   float w = engine::ui::LayoutUtility::GetPreferredSize(rt, 0);   // 0 width, 1 height
//   float flex = engine::ui::LayoutUtility::GetFlexibleSize(rt, 1);
namespace engine::ui {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace engine::ui
