/*
 * Supplies what layout groups share: which children take part, where content starts, how a child
 * is placed, and when a new layout is due. SetLayoutInputForAxis stores the group's totals, which
 * its size getters report to a parent layout. Settings raise a dirty flag, while sizes and
 * children are compared through a signature. LayoutInputsChanged checks both, and
 * RememberLayoutInputs resets both once layout has run.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    GameObject* go = t->gameObject();
    if (!go->IsAlive() || !go->activeInHierarchy()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    bool ignored = false;
    // One enabled element that ignores layout is enough to leave the child out; a disabled one has
    // no say.
    for (auto* e : go->GetComponents<LayoutElement>())
      ignored = ignored || (e->enabled() && e->ignoreLayout());
    if (!ignored) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignment(childAlignment_);
}

float LayoutGroup::OwnSize(int axis) const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return 0;
  return axis == 0 ? rt->rect().width : rt->rect().height;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding +
                   static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // Spare room is shared out by the alignment: 320 of content plus 20 left padding in a 600 wide
  // rect leaves 260, so centred content starts at 20 + 130 = 150. The surplus is negative when
  // content overflows, which moves the start back by the same share.
  float surplus = OwnSize(axis) - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
         surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  Vector2 size = child->sizeDelta();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  // With both anchors on the parent's top left corner the anchors add no size, so sizeDelta is the
  // child's full size.
  child->SetAnchorMin({0, 1});
  child->SetAnchorMax({0, 1});
  Vector2 delta = child->sizeDelta();
  Vector2 p = child->anchoredPosition();
  Vector2 pivot = child->pivot();
  if (axis == 0) {
    delta.x = size;
    p.x = pos + size * pivot.x;
  } else {
    delta.y = size;
    // Anchored y grows upward but pos is measured down: pos 5, size 50 and pivot 0.5 give -5 - 25
    // = -30.
    p.y = -pos - size * (1 - pivot.y);
  }
  child->SetSizeDelta(delta);
  child->SetAnchoredPosition(p);
}

std::vector<double> LayoutGroup::Signature() const {
  // Two values for the group, then nine for each child in child order, so a reorder changes the
  // signature as well as a resize. Padding and alignment are not in it; their setters rely on
  // SetDirty.
  std::vector<double> sig{OwnSize(0), OwnSize(1)};
  for (RectTransform* rt : rectChildren()) {
    Vector2 d = rt->sizeDelta();
    sig.insert(sig.end(), {static_cast<double>(rt->GetInstanceID()), d.x, d.y});
    for (int axis = 0; axis < 2; ++axis)
      sig.insert(sig.end(),
                 {LayoutUtility::GetMinSize(rt, axis), LayoutUtility::GetPreferredSize(rt, axis),
                  LayoutUtility::GetFlexibleSize(rt, axis)});
  }
  return sig;
}

void LayoutGroup::OnEnable() {
  SetDirty();
  UIRuntime::Get().Add(this, this);
}

void LayoutGroup::OnDisable() { UIRuntime::Get().Remove(this); }

bool LayoutGroup::LayoutInputsChanged() const { return dirty_ || Signature() != signature_; }

void LayoutGroup::RememberLayoutInputs() {
  signature_ = Signature();
  dirty_ = false;
}

}  // namespace engine::ui
