/*
 * Pins the text-measure model with worked numbers: widths with tags skipped or counted, which
 * spellings TagAt takes for a tag, and long runs of '<' read as plain text. Since widths follow
 * from fixed advances alone, no font is needed to say what they should be. The table rows print
 * their text on failure, so a broken case names itself.
 */
#include "engine/render/TextMetrics.h"

#include <gtest/gtest.h>

using engine::TextMetrics;

TEST(TextMetrics, NarrowWideAndRichTextWidths) {
  struct Case {
    const char* text;
    float width;
  };
  // Two wide characters take 2 * 1 * 40 = 80. The lone '<' in "a < b" is text, so all five
  // characters count: 5 * 0.5 * 40 = 100.
  for (auto c : {Case{"Hello", 100}, Case{"你好", 80}, Case{"<b>Hi</b>", 40},
                 Case{"<color=#ff0000>a</color>", 20}, Case{"<link=\"privacy\">ab</link>", 40},
                 Case{"a < b", 100}, Case{"", 0}})
    EXPECT_FLOAT_EQ(TextMetrics::LineWidth(c.text, 40), c.width) << c.text;
  engine::Vector2 size = TextMetrics::Measure("a\nbbbb", 10);
  EXPECT_FLOAT_EQ(size.x, 20);
  EXPECT_FLOAT_EQ(size.y, 24);
}

TEST(TextMetrics, TagsAreKnownNamesBetweenAngleBrackets) {
  struct Case {
    const char* text;
    std::size_t pos;
    bool tag;
    const char* name = "";
    bool closing = false;
    const char* value = "";
    std::size_t end = 0;
  };
  // `end` counts from the start of the text, not from `pos`: the tag in "x</color>" starts at 1,
  // is 8 long and ends at 9.
  for (auto c : {
           Case{"<b>x", 0, true, "b", false, "", 3},
           Case{"x</color>", 1, true, "color", true, "", 9},
           Case{"<color=#ff0000>", 0, true, "color", false, "#ff0000", 15},
           Case{"<link=\"a b\">", 0, true, "link", false, "a b", 12},
           Case{"<link='id'>", 0, true, "link", false, "id", 11},
           Case{"<size=40 x>", 0, true, "size", false, "40 x", 11},
           Case{"<bold>", 0, false},
           Case{"< b>", 0, false},
           Case{"<b", 0, false},
           Case{"a<b>", 0, false},  // no '<' at pos
           Case{"<<b>", 0, false},
       }) {
    auto tag = TextMetrics::TagAt(c.text, c.pos);
    ASSERT_EQ(tag.has_value(), c.tag) << c.text;
    if (!tag) continue;
    EXPECT_EQ(tag->name, c.name) << c.text;
    EXPECT_EQ(tag->closing, c.closing) << c.text;
    EXPECT_EQ(tag->value, c.value) << c.text;
    EXPECT_EQ(tag->end, c.end) << c.text;
  }
  // Without rich text a tag is as wide as its characters.
  EXPECT_FLOAT_EQ(TextMetrics::LineWidth("<b>Hi</b>", 40, false), 180);
  // The tagged line is the widest only when its tags count: 9 * 0.5 * 10 = 45.
  EXPECT_FLOAT_EQ(TextMetrics::Measure("<b>Hi</b>\nab", 10, false).x, 45);
}

// Many lone '<' before one '>' are text, read in one pass (a '>' is looked
// for only as far as a tag can reach).
TEST(TextMetrics, ManyLoneOpeningBracketsAreText) {
  const std::string text = std::string(200'000, '<') + ">";
  EXPECT_EQ(TextMetrics::StripRichText(text), text);
  EXPECT_FLOAT_EQ(TextMetrics::LineWidth(text, 2), 0.5f * 2 * text.size());
  const std::string farTag = "<color=" + std::string(600, 'x') + ">";
  EXPECT_FALSE(TextMetrics::TagAt(farTag, 0)) << "longer than any tag of ours";
  EXPECT_TRUE(TextMetrics::TagAt("<color=\"red\">x", 0));
}
