/*
 * Covers the string edits with plain tables and the label effects and fitting with real TextMesh
 * objects. The string tests need no engine, while LabelTest launches a harness and builds labels
 * with an optional box. Effects are made either by a TextMeshPlugin, which needs a Step to start,
 * or by calling the Add methods directly. Fitting tests compare the resulting text, size and
 * measured bounds with the box.
 */
#include "game/frame/text/TextMeshExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "game/frame/text/TextMeshPlugin.h"

namespace game::frame {
namespace {

using X = TextMeshExtensions;

TEST(TextMeshExtensionsStrings, IndexOfOccurence) {
  struct Case {
    std::string s, match;
    int occurence, expected;
  };
  // In "aaaa" the search begins at index 1, so "aa" is found at 1 and then at 2. In the emoji case
  // the pair fills units 0 and 1, which puts the break at 2.
  const Case cases[] = {
      {"a\nb\nc", "\n", 1, 1},      {"a\nb\nc", "\n", 2, 3},
      {"a\nb\nc", "\n", 3, -1},     {"\nab\nc", "\n", 1, 3},  // a match at index 0 never counts
      {"a\nb", "\n", 0, -1},        {"a\nb", "\n", -2, -1},
      {"a\nb", "", 1, -1},          {"aaaa", "aa", 2, 2},  // matches may overlap
      {"你好\n世界\n", "\n", 2, 5},                        // UTF-16 units
      {"😀\n", "\n", 1, 2},                                 // a pair counts as two units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s + " #" + std::to_string(c.occurence));
    EXPECT_EQ(X::IndexOfOccurence(c.s, c.match, c.occurence), c.expected);
  }
}

TEST(TextMeshExtensionsStrings, ReplaceNextAndLastOccurrence) {
  struct Case {
    std::string source, find, replace;
    int n;
    std::string expected;
  };
  // In "\na\nb" the leading break is not counted, so occurrence 1 is the break at index 2 and the
  // result is "\nab". Occurrences 0 and 3 of a text with two breaks return it unchanged.
  const Case next[] = {
      {"a\nb\nc", "\n", " ", 2, "a\nb c"},  {"a\nb\nc", "\n", " ", 1, "a b\nc"},
      {"a\nb\nc", "\n", " ", 0, "a\nb\nc"}, {"a\nb\nc", "\n", " ", 3, "a\nb\nc"},
      {"\na\nb", "\n", "", 1, "\nab"},      {"你\n好\n世界", "\n", "", 2, "你\n好世界"},
  };
  for (const Case& c : next) {
    SCOPED_TRACE(c.source + " #" + std::to_string(c.n));
    EXPECT_EQ(X::ReplaceNextOccurence(c.source, c.find, c.replace, c.n), c.expected);
  }
  EXPECT_EQ(X::ReplaceLastOccurrence("a-b-c", "-", "+"), "a-b+c");
  // A match at index 0 is replaced here, while ReplaceNextOccurence would pass over it.
  EXPECT_EQ(X::ReplaceLastOccurrence("-abc", "-", "+"), "+abc");
  EXPECT_EQ(X::ReplaceLastOccurrence("abc", "-", "+"), "abc");
  EXPECT_EQ(X::ReplaceLastOccurrence("abc", "", "+"), "abc");
  EXPECT_EQ(X::ReplaceLastOccurrence("你好你好", "你", "他"), "你好他好");
}

// The effect flags in TextMeshExtensions are static and are not reset between tests, so tests here
// only expect them to be true after adding an effect, never false beforehand.
class LabelTest : public ::testing::Test {
 protected:
  LabelTest() { h_.Launch(); }
  // A default label's letter is 0.65 wide and 1.56 high.
  engine::TextMesh* Label(const std::string& name, const std::string& text, float width = 0,
                          float height = 0) {
    auto* label = engine::GameObject::Create(name)->AddComponent<engine::TextMesh>();
    label->text = text;
    label->anchor = engine::TextAnchor::MiddleCenter;
    // Without a width the label gets no collider, which is how the tests build labels that must
    // not be resized.
    if (width > 0)
      label->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({width, height});
    return label;
  }
  static std::vector<std::string> ChildNames(engine::TextMesh* label) {
    std::vector<std::string> names;
    for (engine::Transform* c : label->transform()->children())
      names.push_back(c->gameObject()->name());
    return names;
  }
  static engine::Vector2 Size(engine::TextMesh* label) {
    return {label->bounds().size.x, label->bounds().size.y};
  }
  engine::testing::Harness h_;
};

TEST_F(LabelTest, PluginOutlinesItsLabelOnce) {
  engine::TextMesh* label = Label("Title", "Shop", 4, 2);
  // The label sits away from the origin, so a copy placed in world instead of local coordinates
  // would fail the position checks.
  label->transform()->SetPosition({1, 2, 0});
  label->offsetZ = 0.2f;
  auto* plugin = label->gameObject()->AddComponent<TextMeshPlugin>();
  plugin->outlineOffset = 0.1f;
  plugin->effectColor = {0.2f, 0.1f, 0, 1};
  // The plugin reads its fields in Start, so offset and colour have to be set before this step.
  h_.Step();

  ASSERT_EQ(ChildNames(label), (std::vector<std::string>{
                                   "TitleRightOutline", "TitleLeftOutline", "TitleUpOutline",
                                   "TitleDownOutline", "TitleLeftUpOutline", "TitleRightUpOutline",
                                   "TitleLeftDownOutline", "TitleRightDownOutline"}));
  const engine::Vector3 expected[] = {{0.1f, 0, 0},      {-0.1f, 0, 0},    {0, 0.1f, 0},
                                      {0, -0.1f, 0},     {-0.1f, 0.1f, 0}, {0.1f, 0.1f, 0},
                                      {-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}};
  for (std::size_t i = 0; i < 8; ++i) {
    engine::GameObject* copy = label->transform()->children()[i]->gameObject();
    SCOPED_TRACE(copy->name());
    auto* text = copy->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Shop");
    EXPECT_EQ(text->color, (engine::Color{0.2f, 0.1f, 0, 1}));
    // The label's 0.2 plus the 0.1 that each copy adds.
    EXPECT_FLOAT_EQ(text->offsetZ, 0.3f);
    EXPECT_EQ(copy->transform()->localPosition(), expected[i]);
    EXPECT_EQ(copy->transform()->localScale(), engine::Vector3::one());
    EXPECT_FALSE(copy->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(copy->GetComponent<TextMeshPlugin>());
    EXPECT_TRUE(copy->transform()->children().empty());
  }
  // Making the copies destroys the plugin but leaves the label's own collider in place.
  EXPECT_FALSE(label->GetComponent<TextMeshPlugin>());
  EXPECT_TRUE(label->GetComponent<engine::Collider2D>());
  EXPECT_TRUE(X::outLine);

  // All three calls must do nothing: the outline stops at exactly eight children, the other two at
  // any child.
  X::AddOutline(label, engine::Color::black(), 0.05f);
  X::AddShadow(label, engine::Color::black(), {0.1f, -0.1f});
  X::AddSingleOutline(label, engine::Color::black(), 1.1f);
  EXPECT_EQ(label->transform()->children().size(), 8u);
  h_.Step();
  EXPECT_EQ(label->transform()->children().size(), 8u);  // copies add no effects of their own
}

TEST_F(LabelTest, ShadowSingleOutlineAndNone) {
  engine::TextMesh* shadowed = Label("Coins", "12", 2, 2);
  auto* p1 = shadowed->gameObject()->AddComponent<TextMeshPlugin>();
  p1->textEffect = TextEffect::Shadow;
  p1->shadowPosition = {0.05f, -0.05f};

  engine::TextMesh* ringed = Label("Banana", "3", 2, 2);
  // A size other than 1 shows that the copies scale from the label's size rather than from a
  // constant.
  ringed->characterSize = 2;
  auto* p2 = ringed->gameObject()->AddComponent<TextMeshPlugin>();
  p2->textEffect = TextEffect::SingleOutline;
  p2->singleOutlineOffset = 1.5f;

  engine::TextMesh* plain = Label("Plain", "x");
  plain->gameObject()->AddComponent<TextMeshPlugin>()->textEffect = TextEffect::None;
  h_.Step();

  ASSERT_EQ(ChildNames(shadowed), std::vector<std::string>{"CoinsShadow"});
  engine::GameObject* shadow = shadowed->transform()->children()[0]->gameObject();
  EXPECT_EQ(shadow->transform()->localPosition(), (engine::Vector3{0.05f, -0.05f, 0}));
  EXPECT_TRUE(shadow->GetComponent<engine::Collider2D>());  // a shadow keeps its box
  EXPECT_TRUE(X::shadow);

  ASSERT_EQ(ChildNames(ringed), (std::vector<std::string>{"BananaOutline", "BananaOutline2",
                                                          "BananaOutline3", "BananaOutline4"}));
  auto size = [&](int i) {
    return ringed->transform()
        ->children()[i]
        ->gameObject()
        ->GetComponent<engine::TextMesh>()
        ->characterSize;
  };
  // 2 * 1.5 = 3, 2 / 1.5 = 1.33, and the third copy divides by 1.5 + 0.01.
  EXPECT_FLOAT_EQ(size(0), 3);
  EXPECT_FLOAT_EQ(size(1), 2 / 1.5f);
  EXPECT_FLOAT_EQ(size(2), 2 / 1.51f);
  EXPECT_EQ(ringed->transform()->children()[2]->localPosition(), (engine::Vector3{-0.017f, 0, 0}));
  EXPECT_TRUE(X::singleOutline);

  EXPECT_TRUE(plain->transform()->children().empty());
  // With no effect chosen no copies are made, so nothing removes the plugin.
  EXPECT_TRUE(plain->GetComponent<TextMeshPlugin>());

  X::AddShadow(shadowed, engine::Color::black(), {0, 0});
  X::AddOutline(shadowed, engine::Color::black(), 0.05f);  // 1 child is not 8: an outline joins it
  EXPECT_EQ(shadowed->transform()->children().size(), 9u);
}

TEST_F(LabelTest, SetEffectsTextsByPositionOrName) {
  engine::TextMesh* label = Label("Score", "10", 2, 2);
  // Called directly, so the copies exist at once and no Step is needed.
  X::AddOutline(label, engine::Color::black(), 0.05f);
  label->text = "20";
  X::SetEffectsTexts(label, false);
  for (engine::Transform* c : label->transform()->children())
    EXPECT_EQ(c->gameObject()->GetComponent<engine::TextMesh>()->text, "20");
  // A new value for the second pass, so copies still holding "20" would show that the lookup by
  // name failed.
  label->text = "30";
  X::SetEffectsTexts(label, true);
  for (engine::Transform* c : label->transform()->children())
    EXPECT_EQ(c->gameObject()->GetComponent<engine::TextMesh>()->text, "30");

  engine::TextMesh* lone = Label("Lone", "a");
  lone->text = "b";
  X::SetEffectsTexts(lone, false);  // no copies: nothing to do
  EXPECT_TRUE(lone->transform()->children().empty());
}

TEST_F(LabelTest, FitShrinksOnEitherOverflowAndGrowsOnlyWhenAsked) {
  // Fifteen characters at 0.65, counting the space as wide as a letter, come to 9.75 against a
  // width of 4. Steps of 0.9 give 4.20 after eight and 3.78 after nine, so the size ends near
  // 0.39.
  engine::TextMesh* wide = Label("Wide", "Level Completed", 4, 10);
  X::AdjustFontSize(wide, false, true, false);
  EXPECT_LT(wide->characterSize, 1);
  EXPECT_LE(Size(wide).x, 4);

  engine::TextMesh* fits = Label("Fits", "Ok", 10, 10);
  // The text fits and may not grow, so the call returns before the row splitting and must not put
  // a break into the text.
  X::AdjustFontSize(fits, true, true, false);
  EXPECT_EQ(fits->characterSize, 1);
  EXPECT_EQ(fits->text, "Ok");

  X::AdjustFontSize(fits, false, true, true);
  EXPECT_GT(fits->characterSize, 1);
  EXPECT_LE(Size(fits).x, 10);
  EXPECT_LE(Size(fits).y, 10);

  engine::TextMesh* boxless = Label("Boxless", "Level Completed");
  // Both calls return at the missing box, before the text is split or the size is touched.
  X::AdjustFontSize(boxless, true, true, true);
  X::AdjustFontSplitRows(boxless, true);
  EXPECT_EQ(boxless->characterSize, 1);
  EXPECT_EQ(boxless->text, "Level Completed");
}

TEST_F(LabelTest, RowFitStartsOneWordPerRowAndJoinsOnceAJoinFits) {
  // Two words too wide side by side that fit as two rows stay two rows.
  engine::TextMesh* two = Label("Two", "Keep Playing", 5, 4);
  // The joined row would be 12 * 0.65 = 7.8 wide and needs a size near 0.64. As two rows the
  // widest word is 4.55, which fits a width of 5 up to about 1.1, so shrinking stops there, before
  // a join can fit.
  X::AdjustFontSize(two, true, true, false);
  EXPECT_EQ(two->text, "Keep\nPlaying");
  EXPECT_GE(two->characterSize, 1);  // the first word alone may grow

  // Rows one word high: a join must fit, then words go on the current row while they fit.
  engine::TextMesh* joined = Label("Joined", "a b c dddd", 3.3f, 1.7f);
  // Ten characters in one row are 6.5 wide at size 1 and need a size near 0.51. Two rows are about
  // 3.12 high and fit a height of 1.7 at about 0.54, which shrinking reaches first, so the last
  // break stays.
  X::AdjustFontSize(joined, true, true, false);
  EXPECT_EQ(joined->text, "a b c\ndddd");
  EXPECT_LE(Size(joined).x, 3.3f);
  EXPECT_LE(Size(joined).y, 1.7f);
  EXPECT_LT(joined->characterSize, 1);

  engine::TextMesh* chinese = Label("Chinese", "你好世界", 2.7f, 4);
  // With hasWhiteSpaces false each character is a token, so a row can break between any two and
  // joined characters get no space.
  X::AdjustFontSize(chinese, true, false, false);
  EXPECT_EQ(chinese->text, "你好\n世界");
}

TEST_F(LabelTest, SplitRowsBreaksWhereTheWidthEnds) {
  engine::TextMesh* label = Label("Tip", "Tap and hold to glide", 5, 10);
  // A width of 5 holds seven characters (4.55) but not eight (5.2). "Tap and" and "hold to" are
  // seven each, and the next word would exceed the width both times.
  X::AdjustFontSplitRows(label, true);
  EXPECT_EQ(label->text, "Tap and\nhold to\nglide");
  engine::TextMesh* one = Label("One", "Play", 1, 1);
  // A single word cannot be split, so it stays unchanged although it is wider than its box.
  X::AdjustFontSplitRows(one, true);
  EXPECT_EQ(one->text, "Play");
}

}  // namespace
}  // namespace game::frame
