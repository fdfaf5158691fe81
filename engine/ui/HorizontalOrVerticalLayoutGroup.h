#pragma once
// Lays children out in a row or a column. Without childControl* a child
// keeps its size on that axis; with it the child gets its min-to-preferred
// size and a share of the spare room by flexible size (childForceExpand
// counts every child as flexible 1). Spare room with no flexible child is
// placed by childAlignment.
//
//   auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
//   column->SetSpacing(8);  column->SetChildControlHeight(true);
//   column->SetChildForceExpandHeight(false);
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) {
    spacing_ = s;
    SetDirty();
  }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool v) { Set(forceExpand_[0], v); }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool v) { Set(forceExpand_[1], v); }
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool v) { Set(control_[0], v); }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool v) { Set(control_[1], v); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void Set(bool& field, bool v) {
    field = v;
    SetDirty();
  }
  void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                     float& flexible) const;

  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {false, false};
};

}  // namespace engine::ui
