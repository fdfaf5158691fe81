// The card world map as a player meets it: a strip built from MapAll, arrows
// that step it, and cards that open a scene, the in-app page or the browser,
// with remote addresses checked before anything opens.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/web/HeadlessWebView.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/frame/text/Phrases.h"
#include "game/maps/MapScenes.h"
#include "game/maps/worldmaps/LevelCardController.h"
#include "game/maps/worldmaps/LevelMapController.h"
#include "game/maps/worldmaps/MapArrow.h"
#include "game/maps/worldmaps/WorldMapScreen.h"
#include "game/media/OfflinePage.h"
#include "game/media/WebViewController.h"

namespace game::maps {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;

// Drives the real card map scene with a MapAll table written by each test, then checks what a
// click opened and what it recorded. Rows go through Table into the fixture catalogue, and Open
// reloads the configs and the scene until the strip has cards. Some tests call the strip directly,
// others send presses and taps through the input driver, so that the canvas click, the collider
// press and the screen's own dispatcher are all exercised. The fixture pins the world type to 2,
// and its destructor clears the static state the tests share. Two plain tests at the end check the
// tap rule and the picture keys without a scene.
struct Row {
  int id, type, index, sceneType;
  std::string scene, url;
};

// Keys each row by its id, so a repeated id would replace the earlier row. The titles are derived
// ("W8" for id 8), and the picture path "-1" is one that PictureKey turns into no picture.
std::string Table(const std::vector<Row>& rows) {
  nlohmann::json map = nlohmann::json::object();
  for (const Row& r : rows)
    map[std::to_string(r.id)] = {{"id", r.id},           {"world_type", r.type},
                                 {"world_index", r.index}, {"world_title", "W" + std::to_string(r.id)},
                                 {"scene_type", r.sceneType}, {"map_scene", r.scene},
                                 {"level_pic_path", "-1"},  {"url", r.url}};
  return nlohmann::json{{"mDataMap", map}}.dump();
}

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

class CardMapTest : public ::testing::Test {
 protected:
  // The settings, the map type and the scenes are all in place before Launch. "Quiz" is an empty
  // scene for scene cards to open.
  CardMapTest() {
    engine::Settings::Set("webBase", "https://www.example.com");
    StagesParser::currentMapType = 2;
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    h.RegisterScene("Quiz", 60, [](engine::Scene&) {});
    h.Launch();
  }
  // The preferences, the opened addresses and the map type are static, so without this they would
  // carry over into the next test.
  ~CardMapTest() override {
    PlayerPrefs::Close();
    engine::Application::Reset();
    StagesParser::currentMapType = 0;
  }
  // The order matters: the table is installed, configs already held are released so that it gets
  // read, and only then does the scene load. The strip fills after the load, hence the wait of up
  // to 2 seconds. Returns void because the ASSERT macros require it.
  void Open(const std::vector<Row>& rows) {
    catalog.Text("Assets/Configs/MapAll.json", Table(rows)).Install();
    frame::ConfigManager::Instance().ReleaseAll();
    h.LoadScene("All Maps Common");
    ASSERT_TRUE(h.RunUntil([] { return !Strip().levelCards.empty(); }, 2.0));
  }
  // Looks the strip up on each call, because a scene load replaces it. It dereferences the result,
  // so the card map must be loaded.
  static LevelMapController& Strip() {
    return *engine::Query::FirstComponent<LevelMapController>();
  }
  static std::vector<std::string> CardNames() {
    std::vector<std::string> names;
    for (auto& card : Strip().levelCards) names.push_back(card->name());
    return names;
  }

  frame::testing::FixtureCatalog catalog;
  // Must stay above `input`, which is constructed from it.
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
};

// Id 9 has world type 3 and drops out. The others have indices 3, 1 and 2 for ids 7, 8 and 10, so
// the expected order 8, 10, 7 follows neither the ids nor the order of the rows.
TEST_F(CardMapTest, TheStripHoldsTheWorldTypesRowsSortedByWorldIndex) {
  Open({{7, 2, 3, 1, "Quiz", ""}, {8, 2, 1, 1, "Quiz", ""}, {9, 3, 1, 1, "Quiz", ""},
        {10, 2, 2, 1, "Quiz", ""}});
  EXPECT_EQ(CardNames(), (std::vector<std::string>{"LevelCard_8", "LevelCard_10", "LevelCard_7"}));
  auto* first = Strip().levelCards[0]->GetComponent<LevelCardController>();
  EXPECT_EQ(first->levelTextUI->text(), "1");
  EXPECT_EQ(first->titleTextUI->text(), "W8");
  EXPECT_EQ(Strip().levelCards[2]->GetComponent<LevelCardController>()->levelTextUI->text(), "3");
}

// The scroll position is index / (count - 1), so with ten cards index 4 lies at 4/9. Going right
// the index runs 4, 8, then stops at 9 instead of 12; going left it runs 5, 1, then stops at 0
// instead of -3.
TEST_F(CardMapTest, ArrowsStepByFourWithinTheStripAndScrollToTheNormalisedPosition) {
  std::vector<Row> rows;
  for (int i = 1; i <= 10; ++i) rows.push_back({i, 2, i, 1, "Quiz", ""});
  Open(rows);
  LevelMapController& strip = Strip();
  struct Step {
    bool right;
    int index;
    float position;
  };
  for (Step s : {Step{true, 4, 4 / 9.f}, Step{true, 8, 8 / 9.f}, Step{true, 9, 1}, Step{true, 9, 1},
                 Step{false, 5, 5 / 9.f}, Step{false, 1, 1 / 9.f}, Step{false, 0, 0}}) {
    s.right ? strip.MoveRight() : strip.MoveLeft();
    EXPECT_EQ(strip.currentIndex, s.index);
    EXPECT_NEAR(strip.scrollRect->horizontalNormalizedPosition(), s.position, 1e-4);
  }
  auto* mark = GameObject::Find("Canvas/RightArrow")->GetComponent<MapArrow>();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isRightArrow);
  EXPECT_EQ(mark->mapController.Get(), &strip);
  // A player's tap on the arrow reaches its button and the screen: one step.
  ASSERT_TRUE(input.ClickButton("Canvas/RightArrow"));
  // The loop above ended at index 0, so one step lands on 4; a tap counted by both the button and
  // the screen would land on 8.
  h.Step(2);
  EXPECT_EQ(strip.currentIndex, 4);
}

// Five cards, as the learning cards are: the arrows' pages together show
// every card whole, none skipped between two pages.
TEST_F(CardMapTest, TheArrowsPagesShowEveryCardWhole) {
  std::vector<Row> rows;
  for (int i = 1; i <= 5; ++i) rows.push_back({i, 2, i, 1, "Quiz", ""});
  Open(rows);
  LevelMapController& strip = Strip();
  // Corner 0 is the bottom left and corner 2 the top right, so their x values are the left and
  // right edges.
  auto span = [](engine::GameObject* obj) {
    std::array<engine::Vector3, 4> c;
    engine::ui::RectOf(obj)->GetWorldCorners(c);
    return std::pair{c[0].x, c[2].x};
  };
  std::set<int> seen;
  for (int page = 0; page < 3; ++page) {
    // Gives the layout and the scroll time to settle before anything is measured.
    h.Step(2);
    auto [left, right] = span(GameObject::Find("Canvas/Scroll View/Viewport"));
    for (std::size_t i = 0; i < strip.levelCards.size(); ++i) {
      auto [from, to] = span(strip.levelCards[i].Get());
      // At position 0 the 960-wide view holds cards 0 to 3, the last ending at 936. MoveRight goes
      // to index 4 of 4, position 1, which shifts the content by 234 and shows cards 1 to 4. The
      // set absorbs the overlap, and the half unit allows for rounding.
      if (from >= left - 0.5f && to <= right + 0.5f) seen.insert(static_cast<int>(i));
    }
    strip.MoveRight();
  }
  EXPECT_EQ(seen.size(), 5u);
}

// With one card, index / (count - 1) would divide by zero. With none, the index stays at an
// out-of-range 3, which shows that MoveLeft returns early and does not clamp.
TEST_F(CardMapTest, OneCardOrNoneNeverScrolls) {
  Open({{1, 2, 1, 1, "Quiz", ""}});
  Strip().MoveRight();
  EXPECT_EQ(Strip().currentIndex, 0);
  Strip().levelCards.clear();
  Strip().currentIndex = 3;
  Strip().MoveLeft();
  EXPECT_EQ(Strip().currentIndex, 3);
}

// An address opens the browser for types 1 and 2, even when it stands in the scene field (ids 23
// and 24); type 3 shows it in the in-app "WebView" scene. OnLevelCardClicked takes the zero-based
// position in the strip, so 1 means id 22.
TEST_F(CardMapTest, ACardClickRecordsTheMapAndOpensItsTargetByKind) {
  Open({{21, 2, 1, 1, "Quiz", ""},
        {22, 2, 2, 2, "", "https://www.example.com/h5/a"},
        {23, 2, 3, 2, "https://www.example.com/h5/b", ""},
        {24, 2, 4, 1, "https://www.example.com/h5/c", ""},
        {25, 2, 5, 3, "WebView", "https://www.example.com/h5/d"}});
  Strip().OnLevelCardClicked(1);
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://www.example.com/h5/a");
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMapId"), 22);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMapWorldType"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMapWorldIndex"), 2);
  EXPECT_EQ(StagesParser::currSetIndex, 1);
  // Follows the previous click with no time in between, so it is dropped; the 0.55 second waits
  // below outlast the guard.
  Strip().OnLevelCardClicked(2);  // within the guard
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
  for (int card : {2, 3}) {
    h.RunFor(0.55);
    Strip().OnLevelCardClicked(card);
  }
  EXPECT_EQ(engine::Application::openedUrls(),
            (std::vector<std::string>{"https://www.example.com/h5/a", "https://www.example.com/h5/b",
                                      "https://www.example.com/h5/c"}));
  h.RunFor(0.55);
  Strip().OnLevelCardClicked(4);
  EXPECT_EQ(PlayerPrefs::GetString("WebViewUrl"), "https://www.example.com/h5/d");
  ASSERT_TRUE(h.RunUntil([] { return Active() == "WebView"; }, 1.5));
  h.Step();
  auto* view = engine::Query::FirstComponent<media::WebViewController>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetCurrentUrl(), "https://www.example.com/h5/d");
  EXPECT_TRUE(view->WebView()->visible());
  // The address is handed to the page through this preference, and the key is gone once the page
  // has taken it.
  EXPECT_FALSE(PlayerPrefs::HasKey("WebViewUrl"));
}

// The shipped cards name their pages as paths on the configured site: with
// one they open there; with none (as shipped) the in-app page shows the
// game's offline note in the chosen language, for a browser card too.
TEST_F(CardMapTest, ACardOfAPathOpensItOnTheSiteOrTheOfflineNoteWithoutOne) {
  Open({{81, 2, 1, 2, "", "/h5/safety/fire"}, {82, 2, 2, 3, "WebView", "/h5/english/songs"}});
  Strip().OnLevelCardClicked(0);
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://www.example.com/h5/safety/fire");

  engine::Settings::Set("webBase", "");
  for (int card : {0, 1}) {
    SCOPED_TRACE(card);
    // Each pass ends in the "WebView" scene, so the next card needs the map loaded again.
    h.LoadScene("All Maps Common");
    ASSERT_TRUE(h.RunUntil([] { return !Strip().levelCards.empty(); }, 2.0));
    Strip().OnLevelCardClicked(card);
    ASSERT_TRUE(h.RunUntil([] { return Active() == "WebView"; }, 1.5));
    h.Step();
    auto* view = engine::Query::FirstComponent<media::WebViewController>();
    ASSERT_NE(view, nullptr);
    auto* model = engine::HeadlessWebView::Of(*view->WebView());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->showsErrorPage());
    EXPECT_NE(model->lastHtml().find(frame::Phrases::Say(media::OfflinePage::kTitle)),
              std::string::npos);
    EXPECT_TRUE(view->WebView()->visible());
  }
  // The single entry is the click made before the loop; neither pass added one.
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u) << "no browser for a page not reached";
}

TEST_F(CardMapTest, ASceneCardOpensItsSceneBehindTheDoor) {
  Open({{31, 2, 1, 1, "Quiz", ""}, {32, 2, 2, 1, "", ""}});
  Strip().OnLevelCardClicked(1);
  // The refused click leaves CurrentMapId unset, so the map is recorded only once a target has
  // been found.
  EXPECT_TRUE(h.LogContains("[LevelMapController] 缺少场景配置，无法跳转"));
  EXPECT_FALSE(PlayerPrefs::HasKey("CurrentMapId"));
  // Lets the next click count whether or not the refused one started the guard.
  h.RunFor(0.55);
  Strip().OnLevelCardClicked(0);
  // The door closes first: the map is still active 1.0 second after the click, and "Quiz" must be
  // active by 1.5.
  h.RunFor(1.0);
  EXPECT_EQ(Active(), "All Maps Common");
  ASSERT_TRUE(h.RunUntil([] { return Active() == "Quiz"; }, 0.5));
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMapId"), 31);
}

// Id 41 has the right host but plain http, 42 to 44 use schemes other than https, and 45 names
// another host. The host of 46 merely begins with the permitted one, so a prefix comparison would
// accept it; its address sits in the scene field. Id 47 applies the host rule to the in-app page.
TEST_F(CardMapTest, DisallowedAddressesOpenNothingAndRecordNothing) {
  Open({{41, 2, 1, 2, "", "http://www.example.com/h5"},
        {42, 2, 2, 2, "", "javascript:alert(1)"},
        {43, 2, 3, 2, "", "file:///etc/passwd"},
        {44, 2, 4, 2, "", "intent://scan/#Intent;scheme=zxing;end"},
        {45, 2, 5, 2, "", "https://evil.example.net/h5"},
        {46, 2, 6, 1, "https://www.example.com.evil.net/x", ""},
        {47, 2, 7, 3, "WebView", "https://evil.example.net/page"}});
  for (int card = 0; card < 7; ++card) {
    Strip().OnLevelCardClicked(card);
    // Waits out the guard so that each click is judged by its address and not dropped for coming
    // too soon.
    h.RunFor(0.55);
  }
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("CurrentMapId"));
  EXPECT_FALSE(PlayerPrefs::HasKey("WebViewUrl"));
  // With the 0.55 above, this makes 1.75 seconds since the last click, longer than the 1.5 other
  // tests allow for a scene change, so a late one would show.
  h.RunFor(1.2);
  EXPECT_EQ(Active(), "All Maps Common");
  EXPECT_TRUE(h.LogContains("refused web address"));
}

// Once the list is set, the webBase host is refused unless listed. The second entry has a leading
// space and capitals and still matches "pages.example.org".
TEST_F(CardMapTest, AnAllowedHostListReplacesTheWebBaseHost) {
  engine::Settings::Set("allowedWebHosts", "cdn.example.org, Pages.Example.org");
  Open({{51, 2, 1, 2, "", "https://www.example.com/h5"},
        {52, 2, 2, 2, "", "https://pages.example.org/h5"}});
  Strip().OnLevelCardClicked(0);
  h.RunFor(0.55);
  Strip().OnLevelCardClicked(1);
  EXPECT_EQ(engine::Application::openedUrls(),
            std::vector<std::string>{"https://pages.example.org/h5"});
}

// Card objects are named after the row's id, which gives the path used here. The tap goes through
// the canvas rather than straight to the controller.
TEST_F(CardMapTest, ATapOnACardThroughTheScreenOpensItOnce) {
  Open({{61, 2, 1, 2, "", "https://www.example.com/h5/one"}});
  h.Step(2);  // the layout places the card
  ASSERT_TRUE(input.ClickButton("Canvas/Scroll View/Viewport/Levels Content/LevelCard_61"));
  h.Step(2);
  EXPECT_EQ(engine::Application::openedUrls(),
            std::vector<std::string>{"https://www.example.com/h5/one"});
}

TEST_F(CardMapTest, TheBackButtonActsOnTheReleaseAloneButOtherNamesNeedAValidTap) {
  Open({{71, 2, 1, 2, "", "https://www.example.com/h5/one"}});
  h.Step(2);
  // The login button lies in world space, so its screen point has to come from the interface
  // camera; the other two points come from the canvas.
  auto* gui = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
  const engine::Vector3 login = gui->WorldToScreenPoint(GameObject::Find("FB Login")->transform()->position());
  auto card = engine::testing::InputDriver::ScreenCenterOf(
      GameObject::Find("Canvas/Scroll View/Viewport/Levels Content/LevelCard_71"));
  auto back = engine::testing::InputDriver::ScreenCenterOf(GameObject::Find("Canvas/ButtonBackToMenu"));
  ASSERT_TRUE(card && back);
  input.Press({login.x, login.y});
  // 0.4 seconds exceeds the 0.35 limit, so the release on the login button is rejected and
  // makniPopup stays 0.
  h.RunFor(0.4);  // held too long
  input.Release();
  h.Step();
  EXPECT_EQ(WorldMapScreen::makniPopup, 0) << "the login acted on a slow tap";
  EXPECT_TRUE(h.LogContains("timeValid: False"));
  // Press and release are on different objects, which is no valid tap for other names, yet the
  // back button still acts. The 0.5 second limit is shorter than the door's delay on a scene card.
  input.Drag(*card, *back, 3);
  ASSERT_TRUE(h.RunUntil([] { return Active() == "MainScene"; }, 0.5));
}

// A card answers the UI's click however long the finger stayed (the 0.35 s
// rule is the screen's dispatcher's), once for one tap though the click and
// the dispatcher both reach it.
TEST_F(CardMapTest, ACardOpensOnceForATapHoweverLong) {
  Open({{71, 2, 1, 2, "", "https://www.example.com/h5/one"}});
  h.Step(2);
  auto card = engine::testing::InputDriver::ScreenCenterOf(
      GameObject::Find("Canvas/Scroll View/Viewport/Levels Content/LevelCard_71"));
  ASSERT_TRUE(card);
  input.Press(*card);
  h.RunFor(0.6);  // past the tap rule and the strip's guard
  input.Release();
  h.Step(2);
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
  // Clears the guard started by the first opening, so the second tap counts as a new one and the
  // total becomes 2.
  h.RunFor(0.6);
  input.Tap(*card);
  h.Step(2);
  EXPECT_EQ(engine::Application::openedUrls().size(), 2u);
}

// A world-space card opens at the press on its collider; the release of the
// same tap reaches it again through the screen and the strip's guard holds it.
TEST_F(CardMapTest, AWorldSpaceCardOpensAtThePressOnItsCollider) {
  Open({{71, 2, 1, 2, "", "https://www.example.com/h5/one"}});
  engine::Camera* camera = engine::Camera::main();
  const engine::Vector2 at{200, 150};  // clear of the strip and the buttons
  engine::Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 0});
  GameObject* card = GameObject::Create("LevelCard_world");
  // Uses z 0 and not the converted point's depth, which puts the card on the plane where colliders
  // are traced.
  card->transform()->SetPosition({world.x, world.y, 0});
  card->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
  // Forwards to the strip's only card, so the number of opened addresses shows how often this
  // card's callback got past the guard.
  card->AddComponent<LevelCardController>()->SetClickCallback([] { Strip().OnLevelCardClicked(0); });
  h.Step();
  input.Press(at);
  h.Step();
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u) << "not at the press";
  // Keeps the tap well under 0.35 seconds. The release is therefore valid and does reach the card
  // again, which leaves the guard as the reason for a single opening.
  h.RunFor(0.1);
  input.Release();
  h.Step(2);
  EXPECT_TRUE(h.LogContains("isValidClick: True"));
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
}

// On a camera's canvas a card is reached both ways: the press on its
// collider opens it, and the UI's click at the end of a hold longer than the
// strip's guard does not open it again.
TEST_F(CardMapTest, ACardReachedByPressAndClickOpensOnce) {
  Open({{71, 2, 1, 2, "", "https://www.example.com/h5/one"}});
  GameObject* root = engine::ui::CreateCanvas("CameraCanvas", engine::ui::RenderMode::ScreenSpaceCamera);
  auto* canvas = root->GetComponent<engine::ui::Canvas>();
  canvas->SetWorldCamera(engine::Camera::main());
  canvas->SetPlaneDistance(10);  // on the plane the colliders are traced at
  canvas->SetSortingOrder(50);   // above the strip
  GameObject* card = engine::ui::CreateUIObject("LevelCard_cam", root);
  engine::ui::RectOf(card)->SetSizeDelta({200, 200});
  engine::ui::RectOf(card)->SetAnchoredPosition({-700, -400});  // clear of the strip
  card->AddComponent<engine::ui::Image>()->SetRaycastTarget(true);
  card->AddComponent<engine::BoxCollider2D>()->SetSize({200, 200});
  card->AddComponent<LevelCardController>()->SetClickCallback([] { Strip().OnLevelCardClicked(0); });
  h.Step(2);
  auto at = engine::testing::InputDriver::ScreenCenterOf(card);
  ASSERT_TRUE(at);
  input.Press(*at);
  h.Step();
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u) << "not at the press";
  // Longer than the guard, so the guard alone would let the click at the release open the page
  // again. The missing UI log line and the unchanged count show that the card ignores the click
  // after its own press.
  h.RunFor(0.6);
  input.Release();
  h.Step(2);
  EXPECT_FALSE(h.LogContains("[LevelCardController] UI"));
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
}

// Both limits are exclusive: 0.349 seconds passes and 0.35 fails, 39.9 passes and 40 fails. Each
// axis is checked separately by absolute value, so moving 39.9 on both is valid although the
// diagonal is about 56. A release on another name fails even within the limits.
TEST(WorldMapTapRule, ATapIsValidOnlyOnOneNameUnderTheTimeAndDistanceLimits) {
  struct Case {
    const char* released;
    double seconds;
    float dx, dy;
    bool valid;
  };
  for (Case c : {Case{"A", 0.0, 0, 0, true}, Case{"A", 0.349, 39.9f, -39.9f, true},
                 Case{"A", 0.35, 0, 0, false}, Case{"A", 0.1, 40, 0, false},
                 Case{"A", 0.1, -40, 0, false}, Case{"A", 0.1, 0, 40, false},
                 Case{"A", 0.1, 0, -40.5f, false}, Case{"B", 0.1, 0, 0, false}}) {
    EXPECT_EQ(WorldMapScreen::IsValidTap("A", c.released, c.seconds, c.dx, c.dy), c.valid)
        << c.released << " " << c.seconds << " " << c.dx << " " << c.dy;
  }
}

// "-1" and "0" mean no picture. A path with a leading slash gets "Assets" in front, and one that
// already starts with "Assets/" is left unchanged, so the prefix is not doubled.
TEST(LevelCardPicture, PathsBecomeCatalogueKeys) {
  EXPECT_EQ(LevelMapController::PictureKey(""), "");
  EXPECT_EQ(LevelMapController::PictureKey("-1"), "");
  EXPECT_EQ(LevelMapController::PictureKey("0"), "");
  EXPECT_EQ(LevelMapController::PictureKey("/StageResources/Cards/a.png"),
            "Assets/StageResources/Cards/a.png");
  EXPECT_EQ(LevelMapController::PictureKey("Assets/x.png"), "Assets/x.png");
}

}  // namespace
}  // namespace game::maps
