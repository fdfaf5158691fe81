#include "engine/frontend/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

const Color kWhite = Color::white(), kRed = Color::red();

std::vector<std::vector<TextRun>> Styled(std::string_view text, float width, bool rich = true,
                                         Color base = kWhite) {
  ui::TextLayoutSettings s;
  s.fontSize = 10;
  s.richText = rich;
  s.truncate = false;
  s.rect = {0, 0, width, 100};
  RichText styles(text, rich, base);
  std::vector<std::vector<TextRun>> lines;
  for (const ui::TextLine& line : ui::TextLayout::Build(text, s).lines)
    lines.push_back(styles.NextLine(line.text));
  return lines;
}

}  // namespace

TEST(RichText, GivesEachLaidOutLineItsRuns) {
  auto lines = Styled("Tap <color=#ff0000>here</color> or <b>there</b>", 1000);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            (std::vector<TextRun>{
                {"Tap ", kWhite}, {"here", kRed}, {" or ", kWhite}, {"there", kWhite, true}}));

  // Wrapped at 35 units (7 narrow characters): the space at the break is
  // dropped by the layout, and the link goes on underlined on the next line.
  lines = Styled("one <link=\"a\">two three</link>\n<i>x</i>", 35);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            (std::vector<TextRun>{{"one ", kWhite}, {"two", kWhite, false, false, true}}));
  EXPECT_EQ(lines[1], (std::vector<TextRun>{{"three", kWhite, false, false, true}}));
  EXPECT_EQ(lines[2], (std::vector<TextRun>{{"x", kWhite, false, true}}));

  // A faded label fades its coloured words too; without rich text, tags are text.
  lines = Styled("<color=red>a</color>", 1000, true, {1, 1, 1, 0.5f});
  EXPECT_EQ(lines[0], (std::vector<TextRun>{{"a", {1, 0, 0, 0.5f}}}));
  lines = Styled("<b>a</b>", 1000, false);
  EXPECT_EQ(lines[0], (std::vector<TextRun>{{"<b>a</b>", kWhite}}));
  // Closing tags the text never opened, or of tags not styled, change nothing.
  lines = Styled("<b>a</size>b</b>c", 1000);
  EXPECT_EQ(lines[0], (std::vector<TextRun>{{"a", kWhite, true}, {"bc", kWhite}}));
}

TEST(RichText, DrawsALineItCannotPlacePlain) {
  RichText styles("<b>abc</b>", true, kWhite);
  EXPECT_EQ(styles.NextLine("xyz"), (std::vector<TextRun>{{"xyz", kWhite}}));
  EXPECT_EQ(styles.NextLine("abc"), (std::vector<TextRun>{{"abc", kWhite, true}}));
}

TEST(RichText, ParsesColours) {
  struct Case {
    const char* text;
    std::optional<Color> want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"#f00", Color{1, 0, 0, 1}},
           {"#00ff0080", Color{0, 1, 0, 128 / 255.0f}},
           {"#0000FF", Color{0, 0, 1, 1}},
           {"RED", kRed},
           {"#12345", std::nullopt},
           {"#ggg", std::nullopt},
           {"nope", std::nullopt},
       }) {
    auto got = RichText::ParseColor(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(*got, *c.want) << c.text;
    }
  }
}

TEST(RichText, ManyOpeningBracketsReadAsTextAndLeaveLaterTagsWorking) {
  // 200 kB of '<' before a single '>': every '<' is text.
  std::string many(200000, '<');
  RichText styles(many + ">", true, kWhite);
  std::vector<TextRun> runs = styles.NextLine(many + ">");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text.size(), many.size() + 1);

  struct Case {
    std::string text;
    std::string visible, bold;  // the text shown, and its bold part
  };
  const Case cases[] = {
      {"<<b>x</b>", "<x", "x"},
      {"<b <b>y</b>", "y", "y"},            // the first tag runs to the first '>'
      {"<//b>z", "<//b>z", ""},            // a doubled slash names no tag
      {"<bold>w", "<bold>w", ""},          // nor does a longer name
      {"<b=<<<>v", "v", "v"},              // a value may hold '<'
      {"<material=1>m</material>", "m", ""},
      {"<b", "<b", ""},
  };
  for (const Case& c : cases) {
    RichText styled(c.text, true, kWhite);
    std::string shown, bold;
    for (const TextRun& r : styled.NextLine(c.visible)) {
      shown += r.text;
      if (r.bold) bold += r.text;
    }
    EXPECT_EQ(shown, c.visible) << c.text;
    EXPECT_EQ(bold, c.bold) << c.text;
  }
}
