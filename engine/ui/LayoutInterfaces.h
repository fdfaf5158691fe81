#pragma once
// What layout reads and what drives it: layout elements report sizes
// (-1: no opinion), controllers set sizes and positions. Horizontal first,
// then vertical, so a height may depend on the width just given.
//
//   class Badge : public engine::Behaviour<Badge>, public engine::ui::ILayoutElement { ... };
//   float w = engine::ui::LayoutUtility::GetPreferredSize(rect, 0);
//   engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
namespace engine::ui {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// A component that is one registers with UIRuntime between its OnEnable and
// OnDisable (as LayoutGroup and ContentSizeFitter do), and marks layout dirty
// (UIRuntime::MarkLayoutDirty) when a setting it lays out by changes.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Whether what this controller's layout depends on changed since the last
  // rebuild; the canvas update rebuilds only then.
  virtual bool LayoutInputsChanged() const = 0;
  virtual void RememberLayoutInputs() = 0;
};

// A controller of its own rect (a content size fitter): runs before the
// other controllers on its object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine::ui
