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

int Text::fontSizeUsed() const {
  if (!bestFit_) return fontSize_;
  return TextLayout::BestFitSize(text_, Settings(static_cast<float>(fontSize_)), minSize_,
                                 maxSize_);
}

TextLayoutResult Text::Layout() const {
  return TextLayout::Build(text_, Settings(static_cast<float>(fontSizeUsed())));
}

std::vector<TextLink> Text::links() const { return Layout().links; }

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

float Text::preferredWidth() const {
  TextLayoutSettings s = Settings(static_cast<float>(fontSize_));
  s.wrap = false;
  return TextLayout::Build(text_, s).size.x;
}

float Text::preferredHeight() const {
  return TextLayout::Build(text_, Settings(static_cast<float>(fontSize_))).size.y;
}

}  // namespace engine::ui
