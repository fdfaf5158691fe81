#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::UIScene;

namespace {

std::shared_ptr<Sprite> WideSprite(float pixelsPerUnit) {
  SpriteInfo info;
  info.path = "ui/banner";
  info.width = 200;
  info.height = 100;
  info.pixelsPerUnit = pixelsPerUnit;
  info.border = {10, 20, 30, 40};
  return Sprite::FromInfo(info);
}

}  // namespace

TEST(Image, PreserveAspectFitsTheSpriteAndNativeSizeFollowsPixelsPerUnit) {
  Harness h;
  h.Launch();
  GameObject* canvas = CreateCanvas();
  Image* img = UIScene::MakeImage("Banner", canvas, {0, 0, 100, 100});
  RectOf(img->gameObject())->SetPivot({0.5f, 0.5f});
  img->SetSprite(WideSprite(100));
  EXPECT_EQ(img->spriteName(), "banner");
  EXPECT_EQ(img->drawRect(), (Rect{-50, -50, 100, 100}));
  img->SetPreserveAspect(true);
  EXPECT_EQ(img->drawRect(), (Rect{-50, -25, 100, 50}));
  img->SetType(Image::Type::Sliced);  // slices stretch: the whole rect
  EXPECT_EQ(img->drawRect(), (Rect{-50, -50, 100, 100}));
  EXPECT_FLOAT_EQ(img->preferredWidth(), 40);  // the borders
  img->SetType(Image::Type::Filled);
  img->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);

  // A sprite made at 200 pixels per unit shows at half its pixels on a 100-per-unit canvas.
  img->SetSprite(WideSprite(200));
  img->SetNativeSize();
  EXPECT_EQ(RectOf(img->gameObject())->rect().size(), (Vector2{100, 50}));
  img->SetSprite(nullptr);
  EXPECT_FLOAT_EQ(img->preferredWidth(), 0);

  // Fades find a UI graphic's colour like a sprite's.
  auto colour = ColorTarget::Resolve(img->gameObject());
  ASSERT_TRUE(colour);
  colour->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(img->color().a, 0.25f);
}
