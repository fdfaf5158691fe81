#pragma once
// Children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).
//
//   auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
//   column->SetSpacing(8);  column->SetPadding({0, 0, 16, 16});
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine::ui
