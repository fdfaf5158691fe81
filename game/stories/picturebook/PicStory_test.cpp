/*
 * Drives the reader through simulated taps and simulated time and checks what a child would see,
 * hear and be led to. The fixture launches a small scene with the reader in it, records each route
 * asked for, and taps units by their object names. Book 0 supplies two sample pages without
 * narration; several tests then replace them through Init or LoadFromConfigs, some with a
 * catalogue of their own. Config tables and assets arrive over later frames, so those tests run
 * the harness until the pages are there before they look.
 */
#include "game/stories/picturebook/PicStory.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/PreloadManager.h"
#include "game/frame/configs/StoryBookPage.h"
#include "game/frame/routing/RouterManager.h"
#include "tests/support/TestImages.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/stories/picturebook/WordUnit.h"

namespace PicBook {
namespace {

using engine::GameObject;

// A reduced version of the real scene: the unit width is a parameter so that line breaks can be
// worked out by hand, and there is no progress bar, which leaves that to the reader.
void BuildReader(engine::Scene&, int bookId, float unitWidth) {
  GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  auto* canvas = engine::ui::CreateCanvas("Canvas");
  auto* area = engine::ui::CreateUIObject("Words", canvas);
  auto* areaRect = area->GetComponent<engine::ui::RectTransform>();
  areaRect->SetSizeDelta({1000, 600});
  auto* unit = engine::ui::CreateUIObject("UnitTemplate", canvas);
  unit->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({unitWidth, 80});
  unit->AddComponent<engine::ui::Image>();
  unit->AddComponent<engine::ui::Button>();
  auto* label = engine::ui::CreateUIObject("Label", unit)->AddComponent<engine::ui::Text>();
  label->SetRaycastTarget(false);
  unit->AddComponent<WordUnit>();
  unit->SetActive(false);
  auto* picture = engine::ui::CreateUIObject("Picture", canvas)->AddComponent<engine::ui::Image>();
  auto* reader = canvas->AddComponent<PicStory>();
  reader->illustrationImage = picture;
  reader->storyBookId = bookId;
  reader->wordsParent = areaRect;
  reader->wordUnitPrefab = unit;
}

class PicStoryTest : public ::testing::Test {
 protected:
  // Scene index 0 is the one launched, so the book takes it and the map gets 1. The two steps at
  // the end let the reader start and lay out its first page before a test looks at it.
  void Launch(int bookId, float unitWidth = 100) {
    engine::Screen::SetResolution(2000, 1080);  // the words area, the right half, is 1000 wide
    h_.RegisterScene("Book", 0, [=](engine::Scene& s) { BuildReader(s, bookId, unitWidth); });
    h_.RegisterScene("_Mapa 1 Banana", 1, [](engine::Scene&) {});
    h_.Launch();
    Game::Routing::RouterManager::Instance().BeforeNavigate.Add(
        [this](const std::string& scene) { routes_.push_back(scene); });
    h_.Step(2);
  }
  // Looks the reader up on each call instead of keeping a pointer. Use it only while the book is
  // open: the map scene is empty and has no "Canvas".
  PicStory* Reader() { return GameObject::Find("Canvas")->GetComponent<PicStory>(); }
  // The count is read once, before the first tap, because the tap that completes a page can swap
  // in the next page's units. A failed assertion here leaves this helper but not the test that
  // called it.
  void TapAll() {
    int n = int(Reader()->currentWordUnits().size());
    for (int i = 0; i < n; ++i) ASSERT_TRUE(input_.ClickButton("Canvas/Words/Word_" + std::to_string(i)));
  }
  // Declared before the input driver, which is built from it; members are initialised in the order
  // of declaration.
  engine::testing::Harness h_;
  engine::testing::InputDriver input_{h_};
  std::vector<std::string> routes_;
};

TEST_F(PicStoryTest, SamplePagesAreReadToTheMapByTapping) {
  Launch(0);
  ASSERT_EQ(Reader()->pages.size(), 2u);
  EXPECT_EQ(Reader()->currentWordUnits().size(), 14u);
  auto* bar = GameObject::Find("Canvas/StoryProgress")->GetComponent<engine::ui::Slider>();
  // The first of two pages counts as reached, so the bar starts at (0 + 1) / 2 and not at zero.
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  TapAll();
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // No time is run between the last tap and this check: a page without narration turns without a
  // wait.
  EXPECT_EQ(Reader()->currentPage(), 1);
  EXPECT_EQ(Reader()->currentWordUnits().size(), 4u);
  // a repeated tap on an unfinished page counts once
  ASSERT_TRUE(input_.ClickButton("Canvas/Words/Word_0"));
  // Tapped units are kept as a set of indices, so this second tap adds nothing. Three of the four
  // units are still unread and the book must not leave.
  ASSERT_TRUE(input_.ClickButton("Canvas/Words/Word_0"));
  EXPECT_TRUE(routes_.empty());
  auto* first = Reader()->currentWordUnits()[0].Get()->GetComponent<WordUnit>();
  EXPECT_TRUE(first->isAnimating());
  EXPECT_EQ(first->targetGraphic()->color().g, 1);  // the highlight, until the pop ends
  h_.RunFor(0.5);
  EXPECT_FALSE(first->isAnimating());
  // Once the pop is over the highlight gives way to the colour of a read unit, told here by its
  // blue of 0.8, and the scale is back at 1.
  EXPECT_FLOAT_EQ(first->targetGraphic()->color().b, 0.8f);
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1);
  TapAll();
  // This message belongs to the way out of a last page that has no narration; the narrated case
  // below checks that it is absent.
  EXPECT_TRUE(engine::Log::Contains("已经是最后一页了。"));
  EXPECT_EQ(routes_, std::vector<std::string>{"_Mapa 1 Banana"});
}

// Usable width is 1000 * 0.9 = 900. Eight units of 100 with seven gaps of 10 take 870; a ninth
// would make 980, so it starts the second line.
TEST_F(PicStoryTest, GreedyLinesInAThousandUnitArea) {
  Launch(0);
  // Units of one line share a y. The map sorts by y and up is positive, so rbegin is the top line
  // and begin the bottom one.
  std::map<float, int> perLine;
  for (const auto& u : Reader()->currentWordUnits())
    ++perLine[u.Get()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y];
  ASSERT_EQ(perLine.size(), 2u);  // 14 units: 8 (870 wide) and 6
  EXPECT_EQ(perLine.rbegin()->second, 8);
  EXPECT_EQ(perLine.begin()->second, 6);
  float firstX = Reader()->currentWordUnits()[0].Get()
                     ->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
  // Measured from the area's centre: the left edge is at -500, the margin is half of the 100 left
  // over by the width ratio, and half a unit leads to its centre. The result is -400; a centred
  // line of 870 would start at -385 instead.
  EXPECT_FLOAT_EQ(firstX, -500 + 50 + 50);
}

TEST_F(PicStoryTest, NarrationPlaysThenTheLastPageLeavesOnce) {
  Launch(0);
  auto clip = engine::AudioClip::Create("narration", 1.0);
  // One page is both first and last, so its narration must be followed by the exit and not by a
  // turn.
  std::vector<StoryPage> pages{{nullptr, {"我", "爱"}, clip}};
  Reader()->Init(pages, 0);
  TapAll();
  TapAll();  // taps on a finished page restart nothing
  // The clip lasts 1 s and the exit follows 0.05 s later, so nothing may have happened yet. The
  // next 0.5 s carries the clock past that point.
  h_.RunFor(0.9);
  EXPECT_TRUE(routes_.empty());
  h_.RunFor(0.5);
  EXPECT_EQ(routes_, std::vector<std::string>{"_Mapa 1 Banana"});
  EXPECT_FALSE(engine::Log::Contains("已经是最后一页了。"));
}

// Spaces and punctuation are read past, not tapped; a child who stops sees
// the next character still to read pulse, again and again, until a tap.
TEST_F(PicStoryTest, MarksNeedNoTapAndTheNextUnreadCharacterPulses) {
  Launch(0);
  // The second page is there so that finishing the first one shows as a turn; with a single page
  // the book would leave.
  Reader()->Init({{nullptr, PicStory::SplitChineseToChars("你好， 小猴！"), nullptr},
                  {nullptr, {"我"}, nullptr}},
                 0);
  ASSERT_EQ(Reader()->currentWordUnits().size(), 7u);  // 你 好 ， space 小 猴 ！
  // Fetches the unit from the reader's list on each call, since the list is rebuilt when the page
  // changes.
  auto unit = [&](int i) {
    return Reader()->currentWordUnits()[i].Get()->GetComponent<WordUnit>();
  };
  auto tap = [&](int i) {
    return input_.ClickButton("Canvas/Words/Word_" + std::to_string(i));
  };
  ASSERT_TRUE(tap(0));
  h_.RunFor(0.5);
  EXPECT_EQ(Reader()->NextUnread(), 1);
  // Brings the idle time since the tap to about 3.5 s, short of the 4 s limit. The 0.6 s after it
  // makes 4.1 s, so the pulse has just begun and is still running when checked.
  h_.RunFor(PicStory::kHintSeconds - 1);
  EXPECT_FALSE(unit(1)->isAnimating());
  h_.RunFor(0.6);
  EXPECT_TRUE(unit(1)->isAnimating()) << "the pulse after a few idle seconds";
  EXPECT_FALSE(unit(5)->isAnimating());
  // Another full interval without a tap must bring a second pulse, so the first one has to restart
  // the idle count.
  h_.RunFor(PicStory::kHintSeconds);
  EXPECT_TRUE(unit(1)->isAnimating()) << "and again";
  // Indices 2, 3 and 6 are the comma, the space and the exclamation mark. They are left untapped,
  // and the page must turn all the same.
  for (int i : {1, 4, 5}) ASSERT_TRUE(tap(i)) << i;
  EXPECT_EQ(Reader()->currentPage(), 1) << "the four characters read turn the page";
}

TEST_F(PicStoryTest, ConfiguredBookIsSortedTintedAndTracked) {
  Launch(1);
  // The bar is not assigned to the reader, so its value can move only if the reader finds it on
  // the canvas by its name.
  auto* bar = engine::ui::CreateUIObject("StoryProgress", GameObject::Find("Canvas"))
                  ->AddComponent<engine::ui::Slider>();
  ASSERT_TRUE(h_.RunUntil([&] { return Reader()->pages.size() == 3u; }, 5));
  h_.Step();
  // Shows the page again now that the bar exists and the tables are loaded, so both the value and
  // the tints below are fresh.
  Reader()->ShowPage(0);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f / 3);
  // "小猴子找到了一根香蕉。": the main words "猴 蕉" are tinted, nothing else
  ASSERT_EQ(Reader()->currentWordUnits().size(), 11u);
  // Collects positions by the tint's red of 1 and green of 0.3. In the sentence the two main words
  // stand at 1 and 9, and the full stop at 10 stays plain.
  std::vector<int> tinted;
  for (int i = 0; i < 11; ++i) {
    auto* unit = Reader()->currentWordUnits()[i].Get()->GetComponent<WordUnit>();
    if (unit->normalColor.r == 1 && unit->normalColor.g == 0.3f) tinted.push_back(i);
  }
  EXPECT_EQ(tinted, (std::vector<int>{1, 9}));
  Reader()->ShowPage(2);
  EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST_F(PicStoryTest, ConfiguredPagesFollowPageIndexAndTheKeyRule) {
  Launch(0);
  game::frame::testing::FixtureCatalog catalog;
  // An ideographic space among the main words is white space, not a word; a
  // page index written as digit text still sorts by its number.
  catalog.Text("Assets/Configs/StoryBook.json", R"({"mDataMap": {"7": {"id": 7, "main_words": "c　"}}})")
      .Text("Assets/Configs/StoryBookPage.json", R"({"mDataMap": {
          "1": {"id": 1, "book_id": 7, "page_index": 3, "text": "c　", "img_path": "../x.png"},
          "2": {"id": 2, "book_id": 7, "page_index": 1, "text": "a1"},
          "3": {"id": 3, "book_id": 8, "page_index": 0, "text": "other"},
          "4": {"id": 4, "book_id": 7, "page_index": "2", "text": "b"},
          "5": {"id": 5, "book_id": 7, "page_index": 1, "text": "a2"}}})")
      .Install();
  // Set apart from the argument below: that one picks the pages, while the tint goes by this
  // field.
  Reader()->storyBookId = 7;  // whose main words are tinted
  Reader()->LoadFromConfigs(7);
  // The two sample pages stay in place until the tables are in, so the wait is for the new count
  // of four; the row of book 8 is left out.
  ASSERT_TRUE(h_.RunUntil([&] { return Reader()->pages.size() == 4u; }, 5));
  std::vector<std::string> order;
  for (const auto& p : Reader()->pages) {
    std::string text;
    for (const auto& w : p.words) text += w;
    order.push_back(text);
    EXPECT_EQ(p.illustration, nullptr);  // "../x.png" is no catalogue key
  }
  // The page indices are 1, 1, 2 and 3. The two rows that share index 1 keep their table order, so
  // a1 stays ahead of a2.
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b", "c\u3000"}));
  h_.Step();
  Reader()->ShowPage(3);
  ASSERT_EQ(Reader()->currentWordUnits().size(), 2u);
  std::vector<bool> tinted;
  for (const auto& unit : Reader()->currentWordUnits())
    tinted.push_back(unit.Get()->GetComponent<WordUnit>()->normalColor.g == 0.3f);
  // The last page holds "c" and an ideographic space. Both occur in the main words, but white
  // space there separates words, so the space gets no tint.
  EXPECT_EQ(tinted, (std::vector<bool>{true, false}));
}

// Book 7: two pages with pictures and a narrated first page, none of it preloaded.
void InstallUnpreloadedBook(game::frame::testing::FixtureCatalog& catalog) {
  // The pictures must be real PNG data because they are decoded into sprites; two by two pixels
  // are enough.
  std::string png = engine::testing::TestImages::Png(2, 2, engine::testing::TestImages::Checker(2, 2));
  // The picture paths start with "/StageResources" while the catalogue keys start with
  // "Assets/StageResources", so the loads succeed only if the path is turned into a key first. The
  // audio path already has the form of a key. The sound's bytes hold no samples: its length of 1.5
  // s comes from the catalogue entry.
  catalog.Text("Assets/Configs/StoryBook.json", R"({"mDataMap": {"7": {"id": 7, "main_words": ""}}})")
      .Text("Assets/Configs/StoryBookPage.json", R"({"mDataMap": {
          "1": {"id": 1, "book_id": 7, "page_index": 1, "text": "ab", "img_path": "/StageResources/B/p1.png",
                "audio_path": "Assets/B/p1.wav"},
          "2": {"id": 2, "book_id": 7, "page_index": 2, "text": "c", "img_path": "/StageResources/B/p2.png"}}})")
      .Add({{"key", "Assets/StageResources/B/p1.png"}, {"type", "texture"}}, png)
      .Add({{"key", "Assets/StageResources/B/p2.png"}, {"type", "texture"}}, png)
      .Add({{"key", "Assets/B/p1.wav"}, {"type", "audioClip"}, {"length", 1.5}}, "RIFF")
      .Install();
}

TEST_F(PicStoryTest, AssetsMissingFromThePreloadAreLoadedByKeyForTheirOwnPage) {
  Launch(0);
  game::frame::testing::FixtureCatalog catalog;
  InstallUnpreloadedBook(catalog);
  Reader()->LoadFromConfigs(7);
  // Waits for the second page's picture before the first page's, so that one for a page not on
  // screen has certainly arrived when the image is checked.
  ASSERT_TRUE(h_.RunUntil([&] { return Reader()->pages.size() == 2u && Reader()->pages[1].illustration; }, 5));
  ASSERT_TRUE(h_.RunUntil([&] { return Reader()->pages[0].illustration && Reader()->pages[0].pageAudioFull; }, 5));
  EXPECT_DOUBLE_EQ(Reader()->pages[0].pageAudioFull->length, 1.5);
  EXPECT_EQ(Reader()->pages[1].pageAudioFull, nullptr);
  // the picture on screen is the shown page's, not the one that arrived last
  auto* picture = GameObject::Find("Canvas/Picture")->GetComponent<engine::ui::Image>();
  EXPECT_EQ(picture->sprite(), Reader()->pages[0].illustration);

  // pages that replace the book before its assets arrive get none of them
  Reader()->LoadFromConfigs(7);
  // These pages have the same indices, 0 and 1, as the ones being loaded, so an index alone could
  // not tell a late asset from a wanted one. The build number that goes with each request does, as
  // it changes when the page list is replaced.
  std::vector<StoryPage> own{{nullptr, {"x"}, nullptr}, {nullptr, {"y"}, nullptr}};
  Reader()->Init(own, 1);
  // Gives the abandoned requests time to finish; without it the checks would pass simply because
  // nothing had arrived yet.
  h_.RunFor(1);
  EXPECT_EQ(Reader()->pages[0].illustration, nullptr);
  EXPECT_EQ(Reader()->pages[1].illustration, nullptr);
  EXPECT_EQ(Reader()->pages[0].pageAudioFull, nullptr);
}

TEST_F(PicStoryTest, AProgressBarWithoutItsPartsIsRepaired) {
  Launch(0);
  auto* canvas = GameObject::Find("Canvas");
  auto* barObj = engine::ui::CreateUIObject("Bar", canvas);
  // The bar starts out broken in several ways: no size, no background, no fill, and a "Fill Area"
  // with nothing in it.
  barObj->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 0});
  auto* keptArea = engine::ui::CreateUIObject("Fill Area", barObj);
  auto* bar = barObj->AddComponent<engine::ui::Slider>();
  // Switched on so that the later check proves the reader turns it off; the bar shows progress and
  // is not meant to be dragged.
  bar->SetInteractable(true);
  Reader()->progressBar = bar;
  Reader()->ShowPage(1);
  auto* rt = barObj->GetComponent<engine::ui::RectTransform>();
  // A bar without a size gets 420 by 24, anchored at the middle of the canvas's width with its
  // pivot on its lower edge.
  EXPECT_FLOAT_EQ(rt->rect().width, 420);
  EXPECT_FLOAT_EQ(rt->rect().height, 24);
  EXPECT_FLOAT_EQ(rt->pivot().y, 0);
  EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.5f);
  ASSERT_TRUE(bar->fillRect());
  EXPECT_EQ(bar->fillRect()->gameObject(), GameObject::Find("Canvas/Bar/Fill Area/Fill"));
  // The existing area is reused and receives the one fill object. A second "Fill Area" beside it
  // would raise the bar's child count to three.
  EXPECT_EQ(keptArea->transform()->childCount(), 1);
  EXPECT_EQ(barObj->transform()->childCount(), 2);  // "Background" and the kept "Fill Area"
  EXPECT_TRUE(GameObject::Find("Canvas/Bar/Background")->GetComponent<engine::ui::Image>());
  EXPECT_EQ(bar->targetGraphic(), bar->fillRect()->gameObject()->GetComponent<engine::ui::Image>());
  EXPECT_FALSE(bar->IsInteractable());
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // a sound bar is left as it is
  Reader()->ShowPage(0);
  // Each page shown runs the repair again, so it has to recognise its own earlier work and add no
  // second set of parts.
  EXPECT_EQ(barObj->transform()->childCount(), 2);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(PicStoryTest, AUnitWithASoundPlaysItOnATapUnlessItIsPlaying) {
  Launch(0);
  auto* prefab = Reader()->wordUnitPrefab.Get();
  ASSERT_NE(prefab, nullptr);
  auto* sound = prefab->AddComponent<engine::AudioSource>();
  sound->clip = engine::AudioClip::Create("pop", 1.0);
  // Otherwise the copies could sound when they are created, and those plays would be counted with
  // the taps.
  sound->playOnAwake = false;
  // The units on screen were copied before the sound was added, so the page is built again to get
  // units that have it.
  Reader()->ShowPage(0);
  auto plays = [] {
    int n = 0;
    for (const auto& p : engine::AudioListener::plays()) n += p.clip == "pop";
    return n;
  };
  ASSERT_TRUE(input_.ClickButton("Canvas/Words/Word_0"));
  // This tap falls within the 1 s clip and must not start it over. The 1.2 s run below lets the
  // clip end, after which a tap sounds again. The page has other unread units, so tapping one
  // repeatedly does not turn it.
  ASSERT_TRUE(input_.ClickButton("Canvas/Words/Word_0"));
  EXPECT_EQ(plays(), 1);
  h_.RunFor(1.2);
  ASSERT_TRUE(input_.ClickButton("Canvas/Words/Word_0"));
  EXPECT_EQ(plays(), 2);
}

// The catalogue states each narration's length; make_voices.sh pads the
// spoken page to it. Both must agree, or a page turns mid-sentence.
TEST_F(PicStoryTest, ShippedNarrationIsAsLongAsTheCatalogueSays) {
  Launch(0);
  bool tables = false;
  game::frame::ConfigManager::Instance().GetOrLoadConfigAsync<Configs::StoryBookPage>(
      [&tables](auto) { tables = true; }, nullptr);
  ASSERT_TRUE(h_.RunUntil([&] { return tables; }, 5));
  auto rows = game::frame::ConfigManager::Instance().GetAllObjects<Configs::StoryBookPage>();
  // The shipped books have 3, 4 and 3 pages, so fewer than ten rows means that part of the table
  // was not read.
  ASSERT_GE(rows.size(), 10u);
  std::map<std::string, std::shared_ptr<const engine::AudioClipAsset>> clips;
  int failed = 0;
  for (const auto& row : rows) {
    // The same key rule the reader applies to its paths, so the clips checked are the ones a page
    // would play.
    std::string key = game::frame::PreloadManager::NormalizeAddressableKey(row.audio_path);
    ASSERT_FALSE(key.empty()) << row.id;
    game::frame::AddressableManager::Instance().LoadAssetAsync<engine::AudioClipAsset>(
        key, [&clips, key](auto clip) { clips[key] = clip; },
        [&failed](const std::string& e) { ++failed; ADD_FAILURE() << e << " (the build speaks it: is espeak-ng installed?)"; });
  }
  // Failures count towards the total, so one missing clip is reported at once and does not hold up
  // the wait. Clips are stored by key, so each row needs a narration of its own for the sum to
  // come out.
  ASSERT_TRUE(h_.RunUntil([&] { return int(clips.size()) + failed == int(rows.size()); }, 5));
  for (const auto& [key, clip] : clips) {
    const std::string& wav = clip->encoded;
    // The offsets below fit the plain 44-byte WAV header: the sample rate at 24, the "data" tag at
    // 36 and the data size at 40. An extra chunk before the samples would shift them, hence the
    // check of the tag.
    ASSERT_GE(wav.size(), 44u) << key;
    ASSERT_EQ(wav.substr(36, 4), "data") << key;
    auto u32 = [&wav](std::size_t at) {
      std::uint32_t v = 0;
      // WAV numbers are little-endian, so the highest byte is taken first: 22 56 00 00 in hex
      // gives 0x5622, or 22050. The cast keeps a byte above 127 from being sign-extended.
      for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(wav[at + i]);
      return v;
    };
    EXPECT_EQ(u32(24), std::uint32_t(clip->clip.frequency)) << key;
    // Two bytes per sample, one channel: 66150 bytes are 33075 samples, which at 22050 per second
    // last 1.5 s. The two lengths may differ by a millisecond.
    EXPECT_NEAR(u32(40) / 2.0 / u32(24), clip->clip.length, 1e-3) << key;
  }
}

TEST_F(PicStoryTest, SplitKeepsSurrogatePairs) {
  // The monkey takes four bytes in UTF-8 and two UTF-16 units, yet must come out as one string.
  // The space stays in the list as a unit of its own.
  EXPECT_EQ(PicStory::SplitChineseToChars("a 🐒b"),
            (std::vector<std::string>{"a", " ", "🐒", "b"}));
}

}  // namespace
}  // namespace PicBook
