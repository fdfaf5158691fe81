#pragma once
// A sprite drawn in a rect: whole, nine-sliced by the sprite's border,
// tiled, or partly filled (progress bars, radial timers).
//
//   auto* img = obj->AddComponent<engine::ui::Image>();
//   img->SetSprite(engine::Sprite::Load("ui/star"));
//   img->SetType(engine::ui::Image::Type::Filled);  img->SetFillAmount(0.25f);
#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

class Image : public Behaviour<Image, Graphic>, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  // Null: no sprite, a plain coloured rect.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    UIRuntime::MarkLayoutDirty();
  }
  bool hasSprite() const { return sprite_ != nullptr; }
  std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }

  Type type() const { return type_; }
  void SetType(Type t) {
    type_ = t;
    UIRuntime::MarkLayoutDirty();
  }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    UIRuntime::MarkLayoutDirty();
  }

  // The part of the rect drawn: all of it, or with preserveAspect (simple
  // and filled types) the sprite's aspect fitted inside it, centred on the pivot.
  Rect drawRect() const;
  // Sizes the rect to the sprite: its pixels, scaled by the canvas's
  // reference pixels per unit over the sprite's.
  void SetNativeSize() override;

  float minWidth() const override;
  float preferredWidth() const override;
  float minHeight() const override;
  float preferredHeight() const override;

 private:
  float PixelsPerUnitScale() const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
