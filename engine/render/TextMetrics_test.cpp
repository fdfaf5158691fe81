#include "engine/render/TextMetrics.h"

#include <gtest/gtest.h>

using engine::TextMetrics;

TEST(TextMetrics, NarrowWideAndRichTextWidths) {
  struct Case {
    const char* text;
    float width;
  };
  for (auto c : {Case{"Hello", 100}, Case{"你好", 80}, Case{"<b>Hi</b>", 40},
                 Case{"<color=#ff0000>a</color>", 20}, Case{"<link=\"privacy\">ab</link>", 40},
                 Case{"a < b", 100}, Case{"", 0}})
    EXPECT_FLOAT_EQ(TextMetrics::LineWidth(c.text, 40), c.width) << c.text;
  engine::Vector2 size = TextMetrics::Measure("a\nbbbb", 10);
  EXPECT_FLOAT_EQ(size.x, 20);
  EXPECT_FLOAT_EQ(size.y, 24);
}
