#include "engine/frontend/QuadBlit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using engine::QuadBlit;
using engine::SizedPictures;

namespace {

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff,
                        kWhite = 0xffffffff, kClear = 0;

// A software renderer drawing into a 16x16 ARGB surface, and a 2x2 picture:
// red green on top, blue white below.
struct Canvas : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* picture = nullptr;
  SizedPictures sized{renderer};
  QuadBlit blit{renderer, sized};

  void SetUp() override {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
    const std::uint32_t px[4] = {kRed, kGreen, kBlue, kWhite};
    SDL_UpdateTexture(picture, nullptr, px, 8);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    Wipe();
  }
  void TearDown() override {
    sized.Forget(picture);
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Wipe() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
  }
  std::uint32_t At(int x, int y) {
    SDL_RenderFlush(renderer);
    return static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
  // The rectangle x0..x1, y0..y1 with the picture's u0..u1, v0..v1 on it.
  static std::vector<SDL_Vertex> Rect(float x0, float y0, float x1, float y1, float u0 = 0,
                                      float v0 = 0, float u1 = 1, float v1 = 1) {
    const SDL_Color w{255, 255, 255, 255};
    return {{{x0, y0}, w, {u0, v0}},
            {{x1, y0}, w, {u1, v0}},
            {{x1, y1}, w, {u1, v1}},
            {{x0, y1}, w, {u0, v1}}};
  }
  bool Draw(const std::vector<SDL_Vertex>& v, std::vector<int> idx = {0, 1, 2, 0, 2, 3}) {
    return blit.Draw(picture, v, idx);
  }
};

TEST_F(Canvas, OnlyMeshesOfAxisAlignedRectanglesAreCopies) {
  auto rotated = Rect(2, 2, 10, 10);
  rotated[0].position = {1, 3};
  auto twoRects = Rect(0, 0, 4, 4);
  for (const SDL_Vertex& p : Rect(8, 0, 12, 4)) twoRects.push_back(p);
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool copied;
  } cases[] = {
      {"one rectangle", Rect(2, 2, 10, 10), {0, 1, 2, 0, 2, 3}, true},
      {"two rectangles in one mesh", twoRects, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, true},
      {"a corner moved", rotated, {0, 1, 2, 0, 2, 3}, false},
      {"two triangles sharing a side", Rect(2, 2, 10, 10), {0, 1, 2, 0, 1, 3}, false},
      {"an index past the vertices", Rect(2, 2, 10, 10), {0, 1, 2, 0, 2, 4}, false},
      {"one triangle", Rect(2, 2, 10, 10), {0, 1, 2}, false},
      {"uv outside the picture", Rect(2, 2, 10, 10, 0, 0, 2, 1), {0, 1, 2, 0, 2, 3}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Draw(c.vertices, c.indices), c.copied) << c.what;
}

TEST_F(Canvas, APictureRunningOffTheClipIsCutThereAndOffItDrawsNothing) {
  blit.SetClip(SDL_Rect{4, 4, 8, 8});
  // Unscaled, its right column and bottom row fall outside the clip.
  ASSERT_TRUE(Draw(Rect(10, 10, 12, 12)));
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(11, 10), kGreen);
  EXPECT_EQ(At(10, 11), kBlue);
  EXPECT_EQ(At(11, 11), kWhite);
  EXPECT_EQ(At(12, 12), kClear);
  // Starting left of the clip: the part inside keeps its own pixels.
  Wipe();
  ASSERT_TRUE(Draw(Rect(3, 3, 5, 5)));
  EXPECT_EQ(At(4, 4), kWhite);
  EXPECT_EQ(At(3, 3), kClear);
  // Wholly outside: taken as drawn, nothing on the target.
  Wipe();
  EXPECT_TRUE(Draw(Rect(13, 13, 15, 15)));
  EXPECT_EQ(At(14, 14), kClear);
}

TEST_F(Canvas, AScaledOrMirroredPictureGetsACopyAtItsSizeOnceTheSizeHolds) {
  auto mirrored = Rect(0, 0, 8, 8, 1, 0, 0, 1);  // u runs right to left
  for (int frame = 0; frame < 3; ++frame) {
    Wipe();
    ASSERT_TRUE(Draw(mirrored));
    EXPECT_EQ(At(1, 1), kGreen) << "frame " << frame;
    EXPECT_EQ(At(6, 1), kRed) << "frame " << frame;
    EXPECT_EQ(At(1, 6), kWhite) << "frame " << frame;
    EXPECT_EQ(At(6, 6), kBlue) << "frame " << frame;
    EXPECT_EQ(sized.count() == 1 && sized.pixels() == 64, frame > 0) << "frame " << frame;
    sized.EndFrame();
  }
  // Not drawn for a while: the copy goes; its source gone: so do its copies.
  for (long f = 0; f <= SizedPictures::kKeepFrames; ++f) sized.EndFrame();
  EXPECT_EQ(sized.count(), 0u);
  EXPECT_EQ(sized.pixels(), 0);
  Draw(Rect(0, 0, 4, 4));
  sized.EndFrame();
  Draw(Rect(0, 0, 4, 4));
  EXPECT_EQ(sized.pixels(), 16);
  sized.Forget(picture);
  EXPECT_EQ(sized.count(), 0u);
  EXPECT_EQ(sized.pixels(), 0);
}

TEST_F(Canvas, ASizeThatChangesEveryFrameMakesNoCopies) {
  for (int frame = 0; frame < 5; ++frame) {
    const float side = 4.0f + frame;
    ASSERT_TRUE(Draw(Rect(0, 0, side, side)));
    EXPECT_EQ(At(0, 0), kRed);
    sized.EndFrame();
  }
  EXPECT_EQ(sized.pixels(), 0);
}

TEST_F(Canvas, APictureMovingByFractionsOfAPixelKeepsItsCopyAndLeavesNoGap) {
  // 8.4 pixels wide: its edges span 8 or 9 pixels as it moves; the copy is
  // made once at 8, and a ninth column repeats the last one.
  for (float x : {0.5f, 0.7f, 0.5f, 0.7f}) {
    Wipe();
    ASSERT_TRUE(Draw(Rect(x, 0, x + 8.4f, 8)));
    EXPECT_EQ(At(0, 1), kRed) << x;
    EXPECT_EQ(At(7, 1), kGreen) << x;
    EXPECT_EQ(At(8, 1), x > 0.6f ? kGreen : kClear) << x;
    EXPECT_EQ(At(8, 6), x > 0.6f ? kWhite : kClear) << x;
    sized.EndFrame();
  }
  EXPECT_EQ(sized.count(), 1u);
  EXPECT_EQ(sized.pixels(), 64);
}

TEST_F(Canvas, AnOpaquePictureDrawnSeeThroughIsBlendedAndStaysOpaque) {
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
  SDL_RenderClear(renderer);
  auto faded = Rect(0, 0, 2, 2);
  for (SDL_Vertex& v : faded) v.color.a = 128;
  ASSERT_TRUE(Draw(faded));
  const std::uint32_t red = At(0, 0);
  EXPECT_NEAR(int((red >> 16) & 0xff), 128, 2);  // half red over blue
  EXPECT_NEAR(int(red & 0xff), 127, 2);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(picture, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
  // Drawn fully, it replaces what was there.
  ASSERT_TRUE(Draw(Rect(0, 0, 2, 2)));
  EXPECT_EQ(At(0, 0), kRed);
}

TEST_F(Canvas, AFlatBoxIsFilledInItsColourCutToTheClipAndSeeThroughBlends) {
  blit.SetClip(SDL_Rect{0, 0, 8, 8});
  auto box = Rect(2, 2, 10, 10);
  for (SDL_Vertex& v : box) v.color = {0, 255, 0, 255};
  std::vector<int> idx{0, 1, 2, 0, 2, 3};
  ASSERT_TRUE(blit.Draw(nullptr, box, idx));
  EXPECT_EQ(At(2, 2), kGreen);
  EXPECT_EQ(At(7, 7), kGreen);
  EXPECT_EQ(At(8, 8), kClear);  // past the clip
  EXPECT_EQ(At(1, 1), kClear);
  for (SDL_Vertex& v : box) v.color = {0, 0, 255, 128};
  ASSERT_TRUE(blit.Draw(nullptr, box, idx));
  const std::uint32_t mixed = At(4, 4);
  EXPECT_NEAR(int((mixed >> 8) & 0xff), 127, 2);  // half green under half blue
  EXPECT_NEAR(int(mixed & 0xff), 128, 2);
}

}  // namespace

