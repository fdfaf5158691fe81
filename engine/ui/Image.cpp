/*
 * Works out where an image is drawn and what size it asks of layout. Native and preferred sizes
 * both divide sprite pixels by PixelsPerUnitScale, so they agree for simple and filled images.
 * Without a sprite the preferred size is 0 and the native size call changes nothing.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

Rect Image::drawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  bool fits = type_ == Type::Simple || type_ == Type::Filled;
  if (!preserveAspect_ || !fits || !hasSprite() || sprite_->rect.width <= 0 ||
      sprite_->rect.height <= 0 || r.width <= 0 || r.height <= 0)
    return r;
  float spriteAspect = sprite_->rect.width / sprite_->rect.height;
  float rectAspect = r.width / r.height;
  Vector2 pivot = rt->pivot();
  // A sprite wider than the rect keeps the full width and loses height. A 200 by 100 sprite in a
  // 100 by 100 rect is 50 high, and a pivot of 0.5 moves it up by 25.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
  }
  float w = r.height * spriteAspect;
  return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !hasSprite()) return;
  // Bringing the anchors together makes the size delta the actual size, whatever the parent's
  // size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite_->rect.size() / PixelsPerUnitScale());
}

float Image::minWidth() const { return 0; }
float Image::minHeight() const { return 0; }

float Image::PixelsPerUnitScale() const {
  Canvas* c = canvas();
  float reference = c ? c->referencePixelsPerUnit() : 100;
  float scale = hasSprite() && reference > 0 ? sprite_->pixelsPerUnit / reference : 1;
  // Callers divide by this, so a scale of zero or less becomes 1.
  return scale > 0 ? scale : 1;
}

float Image::preferredWidth() const {
  if (!hasSprite()) return 0;
  // Sliced and tiled images can stretch, so they ask only for room for their left and right
  // borders: 10 and 30 pixels give 40 at scale 1.
  float px = type_ == Type::Sliced || type_ == Type::Tiled ? sprite_->border[0] + sprite_->border[2]
                                                           : sprite_->rect.width;
  return px / PixelsPerUnitScale();
}

float Image::preferredHeight() const {
  if (!hasSprite()) return 0;
  float px = type_ == Type::Sliced || type_ == Type::Tiled ? sprite_->border[1] + sprite_->border[3]
                                                           : sprite_->rect.height;
  return px / PixelsPerUnitScale();
}

}  // namespace engine::ui
