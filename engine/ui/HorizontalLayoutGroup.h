#pragma once
// Children in a row, left to right (see HorizontalOrVerticalLayoutGroup).
//
//   auto* row = bar->AddComponent<engine::ui::HorizontalLayoutGroup>();
//   row->SetSpacing(12);  row->SetChildForceExpandWidth(false);
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup
    : public Behaviour<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace engine::ui
