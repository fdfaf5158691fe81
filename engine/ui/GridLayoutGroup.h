#pragma once
// Children in a grid of equal cells, filled row by row (or column by
// column) from a start corner; the grid as a whole is placed by childAlignment.
//
//   auto* grid = board->AddComponent<engine::ui::GridLayoutGroup>();
//   grid->SetCellSize({100, 100});  grid->SetSpacing({10, 10});
//   grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
//   grid->SetConstraintCount(3);
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public Behaviour<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  // Flexible: as many columns (rows) as fit the rect.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v) {
    cellSize_ = v;
    SetDirty();
  }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v) {
    spacing_ = v;
    SetDirty();
  }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) {
    startCorner_ = c;
    SetDirty();
  }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a) {
    startAxis_ = a;
    SetDirty();
  }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) {
    constraint_ = c;
    SetDirty();
  }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n) {
    constraintCount_ = n < 1 ? 1 : n;
    SetDirty();
  }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override;  // cells need the final width, so all is placed here

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine::ui
