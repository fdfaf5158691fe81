#pragma once
// Sizes its own rect to its layout size (e.g. a scroll view's content to its
// layout group's preferred height, a label to its text), keeping the anchors.
//
//   auto* fit = content->AddComponent<engine::ui::ContentSizeFitter>();
//   fit->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour<ContentSizeFitter>, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode m) {
    fit_[0] = m;
    dirty_ = true;
    UIRuntime::MarkLayoutDirty();
  }
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode m) {
    fit_[1] = m;
    dirty_ = true;
    UIRuntime::MarkLayoutDirty();
  }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool LayoutInputsChanged() const override;
  void RememberLayoutInputs() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  std::vector<float> Signature() const;

  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
  bool dirty_ = true;
  std::vector<float> signature_;
};

}  // namespace engine::ui
