/*
 * Covers both origins of a sprite: a descriptor file in a temporary content folder, and a rect cut
 * from a texture made in memory. The log is cleared ahead of the calls whose errors are looked
 * for, so older messages cannot satisfy those checks.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/ContentFolder.h"

using namespace engine;

TEST(Sprite, LoadsFromItsDescriptorOrStandsInWithAPlaceholder) {
  engine::testing::TempFolder dir;
  dir.Write("ui/monkey.sprite.json",
            R"({"width":256,"height":128,"pixelsPerUnit":64,"pivot":[0.25,0],)"
            R"("border":[4,5,6,7],"image":"monkey.png"})");
  ContentFolder::Set(dir.path());
  Log::Clear();

  auto s = Sprite::Load("ui/monkey");
  EXPECT_EQ(s->name, "monkey");
  EXPECT_EQ(s->textureName, "monkey.png");
  EXPECT_EQ(s->image, "ui/monkey.png");
  // 256 / 64 by 128 / 64 units.
  EXPECT_EQ(s->size(), (Vector2{4, 2}));
  EXPECT_EQ(s->pivotPixels(), (Vector2{64, 0}));
  EXPECT_EQ(s->border, (std::array<float, 4>{4, 5, 6, 7}));
  // A pivot of 0.25 on a width of 4 puts the left edge at -1 and the right at 3.
  EXPECT_EQ(s->bounds(), Bounds::FromMinMax({-1, 0, 0}, {3, 2, 0}));
  EXPECT_FALSE(s->placeholder);

  auto missing = Sprite::Load("ui/nothing");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(missing->image, "");
  // A placeholder keeps the whole path as its name, where a loaded sprite keeps the last segment.
  EXPECT_EQ(missing->name, "ui/nothing");
  EXPECT_TRUE(Log::Contains("[Sprite] Missing sprite ui/nothing", LogLevel::Error));
  // The content folder is global, so it is reset before the temporary one goes away.
  ContentFolder::Set({});
}

TEST(Sprite, CreateCutsARectOfARunTimeTexture) {
  auto tex = Texture2D::Create(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, "avatar");
  EXPECT_TRUE(tex->hasPixels());
  auto s = Sprite::Create(tex, {0, 0, 2, 1}, {0, 0}, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture, tex);
  EXPECT_EQ(s->size(), (Vector2{2, 1}));

  Log::Clear();
  EXPECT_EQ(Sprite::Create(tex, {1, 0, 2, 1}), nullptr);  // runs off the texture
  // Zero pixels per unit would make size() divide by zero.
  EXPECT_EQ(Sprite::Create(tex, {0, 0, 1, 1}, {0.5f, 0.5f}, 0), nullptr);
  EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
  EXPECT_FALSE(Texture2D::Create(2, 2, {1, 2, 3})->hasPixels());  // wrong byte count
  EXPECT_TRUE(Log::Contains("[Texture2D] \"\": 3 bytes of pixels, expected 16", LogLevel::Error));
}
