/*
 * Answers size, layout and link queries for a label, working each out only when its inputs have
 * changed. A query packs the text revision and the settings that matter to it into a MemoKey; an
 * equal key returns the kept value, another one runs TextLayout again. Layout first settles the
 * font size through SizeFor, and the link lookups read its boxes.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

TextLayoutSettings Text::Settings(float size) const {
  TextLayoutSettings s;
  s.fontSize = size;
  s.lineSpacing = lineSpacing_;
  s.richText = supportRichText_;
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
  s.alignment = alignment_;
  if (RectTransform* rt = rectTransform()) s.rect = rt->rect();
  return s;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Keys hold this number instead of the string, so a text change that skipped it would leave
  // stale layouts.
  ++textRevision_;
  UIRuntime::MarkLayoutDirty();
}

int Text::fontSizeUsed() const { return bestFit_ ? SizeFor(Settings(0)) : fontSize_; }

int Text::SizeFor(const TextLayoutSettings& sizeless) const {
  if (!bestFit_) return fontSize_;
  // The size tried is the only setting best fit does not read.
  MemoKey key{textRevision_, sizeless, minSize_, maxSize_};
  return bestFitSize_.Get(
      key, [&] { return TextLayout::BestFitSize(text_, key.settings, minSize_, maxSize_); });
}

const TextLayoutResult& Text::Layout(int* sizeUsed) const {
  // Size 0 is a placeholder that keeps the best-fit key the same whatever size comes out; the real
  // size is filled in before the layout is looked up.
  MemoKey key{textRevision_, Settings(0)};
  const int size = SizeFor(key.settings);
  key.settings.fontSize = static_cast<float>(size);
  if (sizeUsed) *sizeUsed = size;
  return layout_.Get(key, [&] { return TextLayout::Build(text_, key.settings); });
}

std::string Text::LinkAt(Vector2 localPoint) const {
  for (const TextLink& link : links())
    for (const Rect& box : link.boxes)
      if (box.Contains(localPoint)) return link.id;
  return {};
}

std::string Text::LinkAtScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint,
                                                                eventCamera, local))
    return {};
  return LinkAt(local);
}

// The sizes do not depend on where the rect is, nor on its height (they
// are taken before truncation), nor without wrapping on its width.
float Text::preferredWidth() const {
  MemoKey key{textRevision_, Settings(static_cast<float>(fontSize_))};
  key.settings.wrap = false;
  // Clearing the rect keeps the answer valid when the label moves or is resized.
  key.settings.rect = {};
  return preferredWidth_.Get(key, [&] { return TextLayout::Build(text_, key.settings).size.x; });
}

float Text::preferredHeight() const {
  MemoKey key{textRevision_, Settings(static_cast<float>(fontSize_))};
  // Only the width can alter the height, and only with wrapping, so the rest of the rect is
  // zeroed.
  key.settings.rect = {0, 0, key.settings.wrap ? key.settings.rect.width : 0, 0};
  return preferredHeight_.Get(key, [&] { return TextLayout::Build(text_, key.settings).size.y; });
}

}  // namespace engine::ui
