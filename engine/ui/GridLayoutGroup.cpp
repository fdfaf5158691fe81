/*
 * Sizes and places children in equal cells. The two Calculate methods report the space the grid
 * wants. SetLayoutVertical then places each child on both axes in one pass, because the flexible
 * column count depends on the final width. For the same reason the width must be settled before
 * CalculateLayoutInputVertical runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

int CeilDiv(int n, int d) { return d <= 0 ? n : (n + d - 1) / d; }

int CellsThatFit(float size, int pad, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  return std::max(1,
                  static_cast<int>(std::floor((size - pad + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  int n = static_cast<int>(rectChildren().size());
  int minColumns = 1, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  } else {
    // A flexible grid prefers a roughly square shape, so 10 children ask for 4 columns, while its
    // minimum stays at 1.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  auto width = [&](int cols) {
    return padding().horizontal() + (cellSize_.x + spacing_.x) * cols - spacing_.x;
  };
  SetLayoutInputForAxis(width(minColumns), width(std::max(minColumns, preferredColumns)), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren().size());
  int rows;
  if (constraint_ == Constraint::FixedColumnCount)
    rows = CeilDiv(n, constraintCount_);
  else if (constraint_ == Constraint::FixedRowCount)
    rows = constraintCount_;
  else
    rows = CeilDiv(
        n, std::min(n, CellsThatFit(OwnSize(0), padding().horizontal(), cellSize_.x, spacing_.x)));
  float h = padding().vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
  SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetLayoutVertical() {
  auto children = rectChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int countX, countY;
  if (constraint_ == Constraint::FixedColumnCount) {
    countX = constraintCount_;
    countY = CeilDiv(n, countX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    countY = constraintCount_;
    countX = CeilDiv(n, countY);
  } else {
    countX = CellsThatFit(OwnSize(0), padding().horizontal(), cellSize_.x, spacing_.x);
    countY = CellsThatFit(OwnSize(1), padding().vertical(), cellSize_.y, spacing_.y);
  }
  // Corner order matters here: the remainder picks right over left and the quotient picks lower
  // over upper, so LowerLeft (2) gives 0 and 1.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = countX;
    // Counts shrink to the cells in use, so alignment and mirroring work on the occupied block: 5
    // children in 3 columns use 2 rows. The early return for n == 0 keeps each upper bound at 1 or
    // more, as std::clamp needs.
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
  }
  Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                   actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrors the index inside the used block: with 3 columns, child 3 starts at x = 0 and moves
    // to x = 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
  }
}

}  // namespace engine::ui
