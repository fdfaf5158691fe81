#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/render/TextMetrics.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::UIScene;

namespace {

struct LabelFixture {
  Harness h;
  std::optional<UIScene> ui;
  LabelFixture() {
    h.Launch();
    ui.emplace();
  }
  Text* Label(Rect r) { return UIScene::Box("Label", ui->canvas, r)->AddComponent<Text>(); }
};

void ExpectRect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.width, b.width, 1e-3);
  EXPECT_NEAR(a.height, b.height, 1e-3);
}

}  // namespace

// Each code point 0.5 em (East Asian 1 em), lines 1.2 em.
TEST(Text, BestFitPicksTheLargestSizeThatFitsWithinTheLimits) {
  LabelFixture f;
  struct Case {
    const char* text;
    Vector2 rect;
    bool wrap;
    int min, max, expected;
  };
  for (auto c : {
           Case{"Hello World", {200, 50}, false, 10, 40, 36},          // 5.5 em wide
           Case{"Hello World", {200, 50}, false, 10, 30, 30},          // the limit caps it
           Case{"Hello World", {200, 50}, false, 38, 40, 38},          // nothing fits: the minimum
           Case{"Hello World", {100, 100}, true, 10, 40, 40},          // two lines of 2.5 em
           Case{"Hello World", {100, 90}, true, 10, 40, 37},           // two lines within 90
           Case{"Supercalifragilistic", {100, 200}, true, 5, 40, 10},  // no splitting the word
           Case{"你好世界", {100, 100}, false, 10, 40, 25},
           Case{"a\nb\nc", {100, 60}, false, 10, 40, 16},
       }) {
    Text* t = f.Label({0, 0, c.rect.x, c.rect.y});
    t->SetText(c.text);
    t->SetHorizontalOverflow(c.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    t->SetFontSize(12);
    EXPECT_EQ(t->fontSizeUsed(), 12);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(c.min);
    t->SetResizeTextMaxSize(c.max);
    EXPECT_EQ(t->fontSizeUsed(), c.expected) << c.text << " in " << c.rect.x << "x" << c.rect.y;
    t->gameObject()->SetActive(false);
  }
}

TEST(Text, LinksReportTheirBoxesAndHitTestToTheirIds) {
  LabelFixture f;
  Text* t = f.Label({100, 200, 400, 100});  // local rect (0, 0)-(400, 100)
  t->SetFontSize(10);                       // 5 px a character, 12 px a line
  t->SetText("Read <link=\"privacy\">terms</link> now");
  auto links = t->links();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].id, "privacy");
  ASSERT_EQ(links[0].boxes.size(), 1u);
  ExpectRect(links[0].boxes[0], {25, 88, 25, 12});
  EXPECT_EQ(t->LinkAt({30, 95}), "privacy");
  EXPECT_EQ(t->LinkAt({10, 95}), "");
  EXPECT_EQ(t->LinkAt({30, 80}), "");
  EXPECT_EQ(t->LinkAtScreenPoint({130, 295}, nullptr), "privacy");

  // A link wrapped over two lines has a box on each; the space at the break is dropped.
  t->SetText("Tap <link='shop'>the shop</link> now");
  RectOf(t->gameObject())->SetSizeDelta({40, 100});
  auto layout = t->Layout();
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].text, "Tap the");
  EXPECT_EQ(layout.lines[1].text, "shop now");
  ASSERT_EQ(layout.links.size(), 1u);
  ASSERT_EQ(layout.links[0].boxes.size(), 2u);
  ExpectRect(layout.links[0].boxes[0], {20, 88, 15, 12});
  ExpectRect(layout.links[0].boxes[1], {0, 76, 20, 12});
  EXPECT_EQ(t->LinkAt({5, 80}), "shop");

  // Without rich text the tags are plain characters.
  t->SetSupportRichText(false);
  t->SetText("<b>x</b>");
  EXPECT_FLOAT_EQ(t->preferredWidth(), 40);
  EXPECT_TRUE(t->links().empty());
}

TEST(Text, AlignmentAndTruncationPlaceTheLines) {
  LabelFixture f;
  Text* t = f.Label({0, 0, 400, 100});
  t->SetFontSize(10);
  t->SetText("ab");
  t->SetAlignment(TextAnchor::MiddleCenter);
  ExpectRect(t->Layout().lines.at(0).box, {195, 44, 10, 12});
  t->SetAlignment(TextAnchor::LowerRight);
  ExpectRect(t->Layout().lines.at(0).box, {390, 0, 10, 12});

  t->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9");  // 108 px of lines in 100
  EXPECT_EQ(t->Layout().lines.size(), 8u);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(t->Layout().lines.size(), 9u);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 108);
}

TEST(Text, SizesAndLayoutFollowEveryChangeOfTheirInputs) {
  LabelFixture f;
  Text* t = f.Label({0, 0, 200, 50});
  t->SetText("Hello World");  // 5.5 em
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  t->SetResizeTextForBestFit(true);
  EXPECT_EQ(t->fontSizeUsed(), 36);
  RectOf(t->gameObject())->SetSizeDelta({100, 50});
  EXPECT_EQ(t->fontSizeUsed(), 18);
  t->SetText("Hi");  // 1 em; 41 by the height, capped at 40
  EXPECT_EQ(t->fontSizeUsed(), 40);
  t->SetResizeTextMaxSize(30);
  EXPECT_EQ(t->fontSizeUsed(), 30);
  EXPECT_FLOAT_EQ(t->Layout().lines.at(0).box.width, 30);

  t->SetResizeTextForBestFit(false);
  t->SetFontSize(10);
  EXPECT_FLOAT_EQ(t->Layout().lines.at(0).box.width, 10);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 10);
  t->SetText("Hello World");
  EXPECT_FLOAT_EQ(t->preferredWidth(), 55);
  t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 12);  // one line in 100
  RectOf(t->gameObject())->SetSizeDelta({40, 50});
  EXPECT_FLOAT_EQ(t->preferredHeight(), 24);  // wrapped in 40
  EXPECT_EQ(t->Layout().lines.size(), 2u);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 55);
}

// Bytes that start no well-formed sequence (here an encoded surrogate) are
// one U+FFFD each, for the measure model and the layout alike.
TEST(Text, MalformedUtf8MeasuresAsItIsLaidOut) {
  LabelFixture f;
  Text* t = f.Label({0, 0, 400, 100});
  t->SetFontSize(10);
  for (const char* text : {"a\xED\xA0\x80z", "\xF4\x90\x80\x80", "\xE4\xBD", "\xC3(ok"}) {
    t->SetText(text);
    EXPECT_FLOAT_EQ(t->preferredWidth(), TextMetrics::LineWidth(text, 10)) << text;
  }
  t->SetText("a\xED\xA0\x80z");
  EXPECT_FLOAT_EQ(t->preferredWidth(), 25);  // five narrow characters
}

// Lines break where the Unicode line-breaking rules allow: between
// ideographs, never after an opening bracket or before closing punctuation.
TEST(TextLayoutBreaks, FollowTheUnicodeRules) {
  struct Case {
    const char* name;
    std::string text;
    float widthEm;  // the rect's width in ems (ideographs 1 em, latin 0.5)
    std::vector<std::string> lines;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"spaces", "hello big world", 5, {"hello big", "world"}, true},
      {"ideographs", "我们一起来数苹果", 3, {"我们一", "起来数", "苹果"}, true},
      // 《 may not end a line: it moves down with the title it opens; 》 may
      // not start one: the character before it comes along.
      {"brackets", "请读《规则》", 3, {"请读", "《规", "则》"}, true},
      {"closing punctuation", "一二三。四五", 3, {"一二", "三。四", "五"}, true},
      {"a word wider than the rect", "abcdefgh", 2, {"abcd", "efgh"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayoutSettings s;
    s.fontSize = 10;
    s.rect = {0, 0, c.widthEm * 10, 1000};
    s.truncate = false;
    TextLayoutResult r = TextLayout::Build(c.text, s);
    std::vector<std::string> lines;
    for (const TextLine& l : r.lines) lines.push_back(l.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(r.fits, c.fits);
  }
}

TEST(TextLayoutBreaks, ALinkThatFitsStaysWholeOnOneLine) {
  TextLayoutSettings s;
  s.fontSize = 10;
  s.rect = {0, 0, 80, 1000};  // eight ideographs a line
  TextLayoutResult r =
      TextLayout::Build("请您阅读并同意<link=\"privacy\">《隐私政策》</link>后继续", s);
  ASSERT_EQ(r.links.size(), 1u);
  EXPECT_EQ(r.links[0].boxes.size(), 1u) << "the title is not torn over two lines";
  ASSERT_GE(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1].text.rfind("《隐私政策》", 0), 0u) << r.lines[1].text;
}
