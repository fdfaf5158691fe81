/*
 * Runs one small picture through a limit of zero, one level, more levels than it has, and a
 * negative value. The limit is a process-wide static, so each step sets it before use, and the
 * last step leaves it at 0 for whatever runs next.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::QualitySettings;

TEST(QualitySettings, EachMipmapLevelAveragesTwoByTwoBlocksDownToOnePixel) {
  // 3x2, one channel varying: an odd width keeps its last column.
  std::vector<std::uint8_t> rgba;
  // The first row is 0, 100, 200 and the second 50, 150, 250.
  for (std::uint8_t v : {0, 100, 200, 50, 150, 250}) rgba.insert(rgba.end(), {v, 0, 0, 255});

  QualitySettings::SetGlobalTextureMipmapLimit(0);
  EXPECT_EQ(QualitySettings::ApplyMipmapLimit(3, 2, rgba.data()).rgba, rgba);

  QualitySettings::SetGlobalTextureMipmapLimit(1);
  auto half = QualitySettings::ApplyMipmapLimit(3, 2, rgba.data());
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{75, 0, 0, 255}));  // (0+100+50+150)/4

  QualitySettings::SetGlobalTextureMipmapLimit(5);  // never below one pixel
  auto tiny = QualitySettings::ApplyMipmapLimit(3, 2, rgba.data());
  EXPECT_EQ(tiny.width * tiny.height, 1);

  QualitySettings::SetGlobalTextureMipmapLimit(-2);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 0);
}

}  // namespace
