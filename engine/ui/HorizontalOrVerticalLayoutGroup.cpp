/*
 * Measures and places children for both rows and columns. CalcAlongAxis adds sizes up along the
 * run and takes the largest across it, then stores the totals. SetChildrenAlongAxis reads those
 * totals back to share out the real size, so the calculation for an axis must come before its
 * placement. Both passes get child sizes from GetChildSizes, which keeps them in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis,
                                                    float& min, float& preferred,
                                                    float& flexible) const {
  if (!control_[axis]) {
    Vector2 d = child->sizeDelta();
    min = preferred = axis == 0 ? d.x : d.y;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: their slot grows while their own size stays the same.
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  float totalMin = pad, totalPref = pad, totalFlex = 0;
  // False when axis is the direction the children run in: axis 0 for a row, axis 1 for a column.
  bool alongOtherAxis = isVertical != (axis == 1);
  auto children = rectChildren();
  for (RectTransform* child : children) {
    float min, pref, flex;
    GetChildSizes(child, axis, min, pref, flex);
    if (alongOtherAxis) {
      totalMin = std::max(min + pad, totalMin);
      totalPref = std::max(pref + pad, totalPref);
      totalFlex = std::max(flex, totalFlex);
    } else {
      totalMin += min + spacing_;
      totalPref += pref + spacing_;
      totalFlex += flex;
    }
  }
  // The loop adds a spacing after each child, but 3 children have only 2 gaps, so the last one
  // comes off.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPref -= spacing_;
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPref), totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = OwnSize(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  float alignment = GetAlignmentOnAxis(axis);
  auto children = rectChildren();
  if (alongOtherAxis) {
    float inner =
        size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    for (RectTransform* child : children) {
      float min, pref, flex;
      GetChildSizes(child, axis, min, pref, flex);
      // A flexible child may fill the inner room, others stop at their preferred size. With inner
      // 100, min 20 and preferred 60, an inflexible child gets 60 and a flexible one 100.
      float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
      float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        Vector2 d = child->sizeDelta();
        float offsetInCell = (required - (axis == 0 ? d.x : d.y)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float totalPref = axis == 0 ? preferredWidth() : preferredHeight();
  float totalMin = axis == 0 ? minWidth() : minHeight();
  float totalFlex = axis == 0 ? flexibleWidth() : flexibleHeight();
  float flexMultiplier = 0;
  float surplus = size - totalPref;
  if (surplus > 0) {
    if (totalFlex == 0)
      pos = GetStartOffset(axis, totalPref - static_cast<float>(axis == 0 ? padding().horizontal()
                                                                          : padding().vertical()));
    else
      flexMultiplier = surplus / totalFlex;
  }
  float minMaxLerp = 0;
  // Skips a division by zero when the totals are equal. Otherwise, totals of 100 and 200 in a size
  // of 150 give 0.5, so a child with min 20 and preferred 60 gets 40.
  if (totalMin != totalPref)
    minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
  for (RectTransform* child : children) {
    float min, pref, flex;
    GetChildSizes(child, axis, min, pref, flex);
    float childSize = Mathf::Lerp(min, pref, minMaxLerp) + flex * flexMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      Vector2 d = child->sizeDelta();
      // The child keeps its size and is aligned within its slot: a width of 100 in a slot of 150
      // at alignment 0.5 shifts by 25.
      float offsetInCell = (childSize - (axis == 0 ? d.x : d.y)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the slot, not the child's own size, so uncontrolled children still spread out.
    pos += childSize + spacing_;
  }
}

}  // namespace engine::ui
