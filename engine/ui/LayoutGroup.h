#pragma once
// Base of the layout groups: places the active children of its object (those
// with a RectTransform and not ignoring layout) inside its rect less padding,
// anchoring each child to the group's top left. Layout runs at the end of a
// frame in which the group's inputs changed (its settings, its size, its
// children: added, removed, (de)activated, reordered, resized), or at once
// on LayoutRebuilder::ForceRebuildLayoutImmediate.
//
//   auto* row = panel->AddComponent<engine::ui::HorizontalLayoutGroup>();
//   row->SetPadding({10, 10, 10, 10});  row->SetSpacing(20);
//   row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) {
    padding_ = p;
    SetDirty();
  }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    SetDirty();
  }
  // Lays the group out at the next canvas update whatever changed.
  void SetDirty() {
    dirty_ = true;
    UIRuntime::MarkLayoutDirty();
  }
  std::vector<RectTransform*> rectChildren() const;

  // The group's own layout sizes, from its children (after a layout pass).
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  bool LayoutInputsChanged() const override;
  void RememberLayoutInputs() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Where content of this size (padding excluded) starts on the axis, by childAlignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  float OwnSize(int axis) const;
  // Anchors the child to the top left; pos is from the left (x) or the top (y) edge.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  std::vector<double> Signature() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
  bool dirty_ = true;
  std::vector<double> signature_;
};

}  // namespace engine::ui
