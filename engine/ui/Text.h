#pragma once
// A text label laid out in its rect by the shared measure model (see
// TextLayout), with best fit and rich-text links.
//
//   auto* label = obj->AddComponent<engine::ui::Text>();
//   label->SetAlignment(engine::TextAnchor::MiddleCenter); label->SetText("Read the
//   <link=\"privacy\">privacy policy</link>");  label->SetFontSize(40); if (std::string id =
//   label->LinkAtScreenPoint(tap, nullptr); !id.empty()) OpenLink(id);
//
// With resizeTextForBestFit the size used is the largest whole size from
// resizeTextMinSize to resizeTextMaxSize at which the laid-out text (wrapped
// at spaces when horizontalOverflow is Wrap) has no line wider than the rect,
// no word split, and all its lines (1.2 em each, times lineSpacing) within
// the rect's height; resizeTextMinSize when none fits. fontSize is then unused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Behaviour<Text, Graphic>, public ILayoutElement {
 public:
  // The engine's own font: drawn by the front end, it needs no resource file.
  static constexpr const char* kBuiltinFont = "Arial";

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& font() const { return font_; }  // a font resource name
  void SetFont(std::string name) {
    font_ = std::move(name);
    UIRuntime::MarkLayoutDirty();
  }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) {
    fontSize_ = size;
    UIRuntime::MarkLayoutDirty();
  }
  FontStyle fontStyle() const { return fontStyle_; }  // no effect on the measure model
  void SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    UIRuntime::MarkLayoutDirty();
  }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v) {
    lineSpacing_ = v;
    UIRuntime::MarkLayoutDirty();
  }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) {
    alignment_ = a;
    UIRuntime::MarkLayoutDirty();
  }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    UIRuntime::MarkLayoutDirty();
  }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) {
    verticalOverflow_ = m;
    UIRuntime::MarkLayoutDirty();
  }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool v) {
    supportRichText_ = v;
    UIRuntime::MarkLayoutDirty();
  }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v) {
    bestFit_ = v;
    UIRuntime::MarkLayoutDirty();
  }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int v) {
    minSize_ = v;
    UIRuntime::MarkLayoutDirty();
  }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int v) {
    maxSize_ = v;
    UIRuntime::MarkLayoutDirty();
  }

  // fontSize, or the best-fit size.
  int fontSizeUsed() const;
  // Kept until the text, a setting or the rect changes. `sizeUsed`, when
  // given, gets fontSizeUsed() (the rect is read once for both).
  const TextLayoutResult& Layout(int* sizeUsed = nullptr) const;
  // Moves on each time Layout() is made again.
  unsigned long long layoutRevision() const { return layout_.made; }
  // Whatever the front end draws the layout from (its styled glyph runs),
  // kept with the label so that unchanged text costs no styling per frame.
  std::shared_ptr<void>& drawCache() const { return drawCache_; }
  // Link regions, boxes in local coordinates of the rect.
  const std::vector<TextLink>& links() const { return Layout().links; }
  // The id of the link under a local point, empty when none.
  std::string LinkAt(Vector2 localPoint) const;
  std::string LinkAtScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const;

  // The unwrapped size at fontSize; the height wraps to the current width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

 private:
  TextLayoutSettings Settings(float size) const;
  // fontSizeUsed() for settings made with size 0.
  int SizeFor(const TextLayoutSettings& sizeless) const;

  // The last answer to one query and what it was worked out from: canvases
  // ask for sizes and layouts every frame, best fit lays out many times.
  struct MemoKey {
    unsigned long long textRevision = 0;
    TextLayoutSettings settings;
    int minSize = 0, maxSize = 0;  // best fit's limits
    friend bool operator==(const MemoKey&, const MemoKey&) = default;
  };
  template <class Value>
  struct Memo {
    std::optional<MemoKey> key;
    Value value{};
    unsigned long long made = 0;
    template <class Make>
    const Value& Get(const MemoKey& k, Make make) {
      if (key != k) {
        value = make();
        key = k;
        ++made;
      }
      return value;
    }
  };

  std::string text_;
  std::string font_ = kBuiltinFont;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool supportRichText_ = true;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;

  unsigned long long textRevision_ = 0;  // moves on when the text changes
  mutable Memo<int> bestFitSize_;
  mutable Memo<TextLayoutResult> layout_;
  mutable Memo<float> preferredWidth_;
  mutable Memo<float> preferredHeight_;
  mutable std::shared_ptr<void> drawCache_;
};

}  // namespace engine::ui
