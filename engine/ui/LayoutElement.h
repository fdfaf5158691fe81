/*
 * Holds layout sizes set by hand and hands them to the layout system through ILayoutElement. Each
 * setter stores its value and marks the layout dirty, so a change takes effect at a later layout
 * pass and not inside the call.
 */
#pragma once
// Overrides the layout sizes of its object (values < 0 leave them to the
// other elements), or takes it out of its parent group's layout.
//
//   auto* e = item->AddComponent<engine::ui::LayoutElement>();
//   e->SetPreferredHeight(120);  e->SetFlexibleWidth(1);
//   badge->AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

class LayoutElement : public Behaviour<LayoutElement>, public ILayoutElement {
 public:
  // Not part of the overridden getters, so code that honours it must look for a LayoutElement
  // itself.
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  void SetLayoutPriority(int v) { Set(priority_, v); }

  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return priority_; }

 private:
  // Field and value share one T, so both must have the same type. The layout is marked dirty even
  // when the value is unchanged.
  template <class T>
  static void Set(T& field, T v) {
    field = v;
    UIRuntime::MarkLayoutDirty();
  }

  bool ignoreLayout_ = false;
  // Every size starts at -1, so a new element overrides nothing until a setter is called.
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int priority_ = 1;
};

}  // namespace engine::ui
