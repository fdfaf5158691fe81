/*
 * Resizes its own rect to the minimum or preferred size on each constrained axis. It registers
 * with UIRuntime while enabled, and reports a change when its flag is set or the measured sizes
 * differ from those last remembered.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                              : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(
      axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// Holds minimum then preferred size for horizontal, then the same for vertical, whatever the fit
// modes are.
std::vector<float> ContentSizeFitter::Signature() const {
  auto* rt = GetComponent<RectTransform>();
  std::vector<float> sig;
  for (int axis = 0; axis < 2; ++axis)
    sig.insert(sig.end(),
               {LayoutUtility::GetMinSize(rt, axis), LayoutUtility::GetPreferredSize(rt, axis)});
  return sig;
}

void ContentSizeFitter::OnEnable() {
  // Forces a change to be reported after re-enabling, even if the sizes still match the old
  // signature.
  dirty_ = true;
  UIRuntime::Get().Add(this, this);
}

void ContentSizeFitter::OnDisable() { UIRuntime::Get().Remove(this); }

bool ContentSizeFitter::LayoutInputsChanged() const { return dirty_ || Signature() != signature_; }

void ContentSizeFitter::RememberLayoutInputs() {
  // Until this runs, LayoutInputsChanged keeps returning true for a dirty fitter.
  signature_ = Signature();
  dirty_ = false;
}

}  // namespace engine::ui
