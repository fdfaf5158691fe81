// A scripted run in the runner test level: the start tap, pause and the back
// key, active time, power cards and power-ups, the keep-playing offer with
// revive and banana purchase, and the exits to the counting lesson.
#include "game/runner/run/Manage.h"
#include "game/runner/collectables/TutorialEvents.h"

#include "game/runner/level/LevelFactory.h"

#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Settings.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/run/RunHudBuilder.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::run {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;
using State = player::MonkeyController2D::State;

// Points the data folder at a temporary one for the object's lifetime, so a test starts from an
// empty store and leaves nothing behind for the next.
struct DataDir {
  engine::testing::TempFolder folder;
  DataDir() { engine::Settings::Set("dataDir", folder.path().string()); }
  ~DataDir() {
    // The store is closed while its folder still exists: the folder member is destroyed only after
    // this body has run.
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }
};

// Bases are built in the order listed and destroyed in reverse, so the data folder is set before
// the level is built and outlives it. Swapping the two would let the level open the store in the
// wrong place.
struct RunFixture : DataDir, testlevel::RunnerLevelFixture {
  RunFixture() {
    h.RegisterScene("MathGame", 3, [](engine::Scene&) {});
    // Marks the tutorial as seen, so the tests play an ordinary run; the active-time test sets it
    // back to 0.
    StagesParser::odgledaoTutorial = 1;
  }
  // The path starts below the manager. The helpers that follow use the result directly, so they
  // need paths to nodes that exist.
  engine::Transform* T(const std::string& path) const { return manage->transform()->Find(path); }
  std::string Text(const std::string& path) const {
    return T(path)->gameObject()->GetComponent<engine::TextMesh>()->text;
  }
  // A tap on the object at `path` under "_GameManager", as the player sees it.
  void TapOn(const std::string& path) {
    // The tap is a point on the screen, worked out through the GUI camera, not a call on the
    // object. What it hits therefore depends on the layout and on which colliders are enabled, and
    // the tests cover both.
    auto* gui = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
    engine::Vector3 at = gui->WorldToScreenPoint(T(path)->position());
    input.Tap({at.x, at.y});
  }
  // The first child is the part that moves: its height is 0 when the popup is raised and -35 when
  // it is parked, as the HUD builder sets it.
  float PopupY(const std::string& holder) const { return T(holder)->GetChild(0)->localPosition().y; }
  bool ColliderOn(const std::string& path) const {
    return T(path)->gameObject()->GetComponent<engine::Collider>()->enabled();
  }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
};

constexpr const char* kPause = "Gameplay Scena Interface/_TopRight/Pause Button";
constexpr const char* kKeep = "Keep Playing HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Keep Playing/";

TEST(RunManager, TheGoTapStartsTheRunAndPauseAndBackKeyStopAndResumeIt) {
  RunFixture f;
  EXPECT_FALSE(Manage::pauseEnabled);
  EXPECT_EQ(f.Text("GO screen/GO screen Text").find("Level 1") != std::string::npos, true);
  // Aims at no button, because the GO screen has a wide collider of its own, 60 by 30 units, to
  // take the starting tap.
  f.input.Tap({640, 300});
  ASSERT_EQ(f.monkey->state, State::running);
  EXPECT_TRUE(Manage::pauseEnabled);
  EXPECT_TRUE(f.manage->pocniVreme);

  f.TapOn(kPause);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(f.PopupY("PAUSE HOLDER"), 0);  // raised into view
  EXPECT_FALSE(f.ColliderOn(kPause));
  f.input.BackKey();  // resumes; the popup goes down 0.5 s later
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // 0.4 s falls short of the 0.5 s wait, so the popup still has to be up. The 0.2 s further on
  // make 0.6 s, by when it is parked and the pause button takes taps again.
  f.h.RunFor(0.4);
  EXPECT_FLOAT_EQ(f.PopupY("PAUSE HOLDER"), 0);
  f.input.BackKey();  // the popup is still closing: ignored
  EXPECT_EQ(engine::Time::timeScale(), 1);
  f.h.RunFor(0.2);
  EXPECT_FLOAT_EQ(f.PopupY("PAUSE HOLDER"), -35);
  EXPECT_TRUE(f.ColliderOn(kPause));

  f.input.BackKey();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  float before = f.manage->aktivnoVreme;
  // Twenty frames with the time scale at 0: they have to add nothing to the active time.
  f.h.Step(20);
  EXPECT_FLOAT_EQ(f.manage->aktivnoVreme, before);  // paused time is not active time
  ASSERT_TRUE(level::LevelFactory::aktivnoVreme) << "the level builder reads the run's time";
  // The builder holds a function, not a copy of the number, so it has to give the same frozen
  // value as the manager.
  EXPECT_FLOAT_EQ(level::LevelFactory::aktivnoVreme(), before);
  f.TapOn("PAUSE HOLDER/AnimationHolderGlavni/AnimationHolder/PAUSE PopUp/Play Button_Pause");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  f.h.RunFor(0.6);
  EXPECT_TRUE(f.ColliderOn(kPause));
}

// The difficulty the same time raises is the level builder's: RunnerLevels.
TEST(RunManager, ActiveTimeFinishesTheTutorialAndRaisesSpeed) {
  RunFixture f;
  // Overrides the fixture's 1, because this test needs the run that ends the tutorial.
  StagesParser::odgledaoTutorial = 0;
  f.Begin();
  const float speed0 = f.monkey->maxSpeedX;
  // Active time second by second, as the frames would add it up.
  struct Seen {
    int steps;
    bool finished;
  };
  std::map<int, Seen> seen;
  for (int second = 1; second <= 200; ++second) {
    // Set one frame short of the second, so that the frame's own delta brings the time up to it.
    // Two hundred seconds of play take two hundred frames this way.
    f.manage->aktivnoVreme = float(second) - float(engine::Time::deltaTime());
    f.h.Step();
    seen[second] = {f.manage->stepenBrzine, f.manage->postavljenFinish};
  }
  struct Case {
    int at, steps;
    bool finished;
  };
  // The rows fit one speed step for each full 20 s, with a limit of 8: 54 s gives 2, 159 s gives
  // 7, 160 s gives 8, and 200 s stays at 8 where the rule alone would give 10. The pairs 19 and
  // 20, 34 and 35, 159 and 160 stand on either side of a change.
  for (const Case& c : std::vector<Case>{{19, 0, false},
                                         {20, 1, false},
                                         {34, 1, false},
                                         {35, 1, true},
                                         {54, 2, true},
                                         {69, 3, true},
                                         {159, 7, true},
                                         {160, 8, true},
                                         {200, 8, true}}) {
    EXPECT_EQ(seen[c.at].steps, c.steps) << c.at;
    EXPECT_EQ(seen[c.at].finished, c.finished) << c.at;
  }
  // Eight steps add 8, so each step is worth 1 unit of top speed.
  EXPECT_FLOAT_EQ(f.monkey->maxSpeedX, speed0 + 8);
  EXPECT_EQ(f.monkey->state, State::completed);
}

TEST(RunManager, PowerCardsAreUsedOwnedOrBoughtAndRefusedWithoutMoreCoinsThanThePrice) {
  RunFixture f;
  StagesParser::powerup_magnets = 2;
  StagesParser::powerup_doublecoins = 0;
  StagesParser::powerup_shields = 0;
  // The numbers lead to the edge of the price rule: 750 less 250 leaves 500, exactly the price of
  // the shield, and equal is not enough.
  StagesParser::currentMoney = 750;
  StagesParser::cost_doublecoins = 250;
  StagesParser::cost_shield = 500;
  f.h.Step();
  f.Begin();
  f.TapOn("POWERS HOLDER/Power_Magnet Interface");  // owned
  EXPECT_EQ(StagesParser::powerup_magnets, 1);
  EXPECT_EQ(PlayerPrefs::GetString("PowerUps"), "0#1#0");
  EXPECT_EQ(f.Text("POWERS HOLDER/Power_Magnet Interface/Number"), "1");
  EXPECT_TRUE(f.monkey->magnet);
  EXPECT_TRUE(f.manage->coinMagnet->activeSelf());
  EXPECT_FALSE(f.ColliderOn("POWERS HOLDER/Power_Magnet Interface"));  // once per run
  EXPECT_TRUE(f.T("POWERS HOLDER/Power_Magnet Interface/Disabled")->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  // An owned card costs no coins, so in the fresh store the money key has not been written yet.
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalMoney"));

  f.TapOn("POWERS HOLDER/Power_Double Coins Interface");  // bought: 750 > 250
  EXPECT_EQ(StagesParser::currentMoney, 500);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 500);
  // A bought card is used without going through the stock, so the string is still the one saved
  // for the magnet.
  EXPECT_EQ(PlayerPrefs::GetString("PowerUps"), "0#1#0");
  EXPECT_TRUE(f.manage->PowerUp_doubleCoins);
  EXPECT_TRUE(f.monkey->doublecoins);

  f.TapOn("POWERS HOLDER/Power_Shield Interface");  // refused: 500 is not above 500
  EXPECT_EQ(StagesParser::currentMoney, 500);
  EXPECT_FALSE(f.manage->PowerUp_shield);
  EXPECT_FALSE(f.monkey->activeShield);
  // A refused card keeps its collider, so it can be tapped again once there are more coins.
  EXPECT_TRUE(f.ColliderOn("POWERS HOLDER/Power_Shield Interface"));
  // The label counts down in a routine, so it gets a second to reach the balance that was stored
  // at once.
  f.h.RunFor(1);
  EXPECT_EQ(f.Text("POWERS HOLDER/CoinsHolder/Coins/Coins Number"), "500");
}

TEST(RunManager, EachPowerUpCodeSwitchesItsPowerAndTheMagnetEndsAfterNineteenSeconds) {
  RunFixture f;
  GameObject* gm = f.manage->gameObject();
  // Reads the icon's width: 1 when shown, 0.0001 when hidden.
  auto icon = [&](const char* holder) {
    return f.T(std::string("Gameplay Scena Interface/_TopLeft/") + holder + "/Icon Animation")->localScale().x;
  };
  // Sent by name through the game object, so the test also covers the method's registration for
  // messages.
  gm->SendMessage("ApplyPowerUp", 1);
  // Longer than the 0.3 s in which the icon grows in.
  f.h.RunFor(0.5);
  EXPECT_TRUE(f.manage->coinMagnet->activeSelf());
  EXPECT_NEAR(icon("Magnet Icon Holder"), 1, 1e-4);
  f.h.RunFor(10);
  gm->SendMessage("ApplyPowerUp", 1);  // restarts the 17.5 s
  // The first magnet would have ended at 19 s. The second came at 10.5 s, so at 27.9 s the area
  // has to be on still; 1.7 s later, 19.1 s after the second, it has to be off.
  f.h.RunFor(17.4);
  EXPECT_TRUE(f.manage->coinMagnet->activeSelf());
  f.h.RunFor(1.7);
  EXPECT_FALSE(f.manage->coinMagnet->activeSelf());

  gm->SendMessage("ApplyPowerUp", 2);
  EXPECT_TRUE(f.manage->PowerUp_doubleCoins);
  gm->SendMessage("ApplyPowerUp", 2);  // already on: nothing
  EXPECT_TRUE(f.manage->PowerUp_doubleCoins);
  gm->SendMessage("ApplyPowerUp", 3);
  EXPECT_TRUE(f.manage->PowerUp_shield);
  EXPECT_TRUE(f.manage->shield->activeSelf());
  // Switched on again so that the -1 below has both an area to switch off and a pending blink to
  // cancel.
  gm->SendMessage("ApplyPowerUp", 1);
  gm->SendMessage("ApplyPowerUp", 7);  // unknown: nothing
  EXPECT_TRUE(f.manage->PowerUp_shield);
  for (int off : {-1, -2, -3}) gm->SendMessage("ApplyPowerUp", off);
  EXPECT_FALSE(f.manage->coinMagnet->activeSelf());
  EXPECT_FALSE(f.manage->IsInvoking("pustiAnimacijuBlinkanja"));
  EXPECT_FALSE(f.manage->PowerUp_doubleCoins);
  EXPECT_FALSE(f.manage->PowerUp_shield);
  EXPECT_FALSE(f.manage->shield->activeSelf());
  EXPECT_NEAR(icon("Magnet Icon Holder"), 0.0001f, 1e-6);
  EXPECT_NEAR(icon("DoubleCoins Icon Holder"), 0.0001f, 1e-6);
}

TEST(RunManager, TheKeepPlayingOfferSellsABananaAndRevivesOnlyWhenPaid) {
  RunFixture f;
  StagesParser::currentBananas = 0;
  // 2500 coins pay for one banana at 2000 and leave 500, which is too little for a second. With no
  // bananas at the start, the first revive has to be refused.
  StagesParser::currentMoney = 2500;
  StagesParser::bananaCost = 2000;
  int revived = 0;
  f.manage->reviveMonkey = [&] { ++revived; };
  f.manage->keepPlayingCount = 0;
  f.Begin();
  f.h.RunFor(0.5);
  f.manage->gameObject()->SendMessage("ShowKeepPlayingScreen");
  EXPECT_EQ(f.manage->makniPopup, 3);
  EXPECT_FALSE(f.manage->measureTime);
  EXPECT_EQ(f.Text(std::string(kKeep) + "Text/Banana Number"), "1");
  EXPECT_EQ(f.Text(std::string(kKeep) + "Bananas/Banana Number"), "0");
  EXPECT_FLOAT_EQ(f.PopupY("Keep Playing HOLDER"), 0);
  float frozen = f.manage->aktivnoVreme;
  f.h.RunFor(1);
  EXPECT_FLOAT_EQ(f.manage->aktivnoVreme, frozen);

  f.TapOn(std::string(kKeep) + "Button Play_Revive");  // no banana: nothing of the run changes
  EXPECT_EQ(f.manage->makniPopup, 3);
  EXPECT_FALSE(f.manage->measureTime);
  EXPECT_EQ(revived, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalBananas"));

  int commits = 0;
  // Counts the commits of the store. Returning 0 lets the writes go through, as the stored values
  // read below confirm.
  engine::KeyValueStore::SetFaultHook([&commits](engine::KeyValueStore::FaultPoint p) {
    commits += p == engine::KeyValueStore::FaultPoint::Commit;
    return 0;
  });
  f.TapOn(std::string(kKeep) + "Button Buy Banana");
  // Taken off right after the purchase: the revive below commits too and would be counted, and the
  // hook refers to a local variable of this test.
  engine::KeyValueStore::SetFaultHook({});
  EXPECT_EQ(commits, 1) << "the banana and its price land together";
  EXPECT_EQ(StagesParser::currentMoney, 500);
  EXPECT_EQ(StagesParser::currentBananas, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 500);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas"), 1);
  EXPECT_EQ(StagesParser::ServerUpdate, 1);
  EXPECT_EQ(f.Text(std::string(kKeep) + "Bananas/Banana Number"), "1");
  f.TapOn(std::string(kKeep) + "Button Buy Banana");  // 500 is not above 2000
  EXPECT_EQ(StagesParser::currentBananas, 1);

  f.TapOn(std::string(kKeep) + "Button Play_Revive");
  EXPECT_EQ(revived, 1);
  EXPECT_EQ(StagesParser::currentBananas, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas"), 0);
  // From 0 the count was raised to 1 to serve as the price, then to 2 once that was paid.
  EXPECT_EQ(f.manage->keepPlayingCount, 2);
  EXPECT_EQ(f.manage->makniPopup, 0);
  EXPECT_TRUE(f.manage->measureTime);
  f.h.RunFor(0.6);
  // Adds the holder's height to that of its child, so the check is on where the popup stands,
  // whichever of the two was moved.
  EXPECT_FLOAT_EQ(f.T("Keep Playing HOLDER")->localPosition().y + f.PopupY("Keep Playing HOLDER"), -35);

  f.manage->gameObject()->SendMessage("ShowKeepPlayingScreen");
  // Read after the offer has opened, because opening it counts a loss itself; the one more
  // expected below comes from the back key.
  int losses = f.manage->lossReports;
  f.input.BackKey();  // the back key on the offer: the lose popup
  EXPECT_EQ(f.manage->lossReports, losses + 1);
  EXPECT_EQ(f.manage->makniPopup, 0);
}

// The first two tutorial screens close on a tap only while the tutorial
// trigger's flag says a screen is up.
TEST(RunManager, ATutorialScreenClosesOnATapOnlyWhileItsTriggerFlagIsSet) {
  RunFixture f;
  f.Begin();
  for (bool set : {false, true}) {
    SCOPED_TRACE(set);
    GameObject* screen = GameObject::Create("Tutorial1_Screen");
    collectables::TutorialEvents::postavljenCollider = set;
    // Time stopped and pausing barred are set by hand, so that closing the screen shows in both: a
    // real close brings the scale back to 1 and allows pausing again.
    engine::Time::SetTimeScale(0);
    Manage::pauseEnabled = false;
    f.manage->Dispatch("Tutorial1_Screen");
    EXPECT_EQ(screen->activeSelf(), !set);
    EXPECT_EQ(engine::Time::timeScale(), set ? 1 : 0);
    EXPECT_EQ(Manage::pauseEnabled, set);
    // Destroyed at once, so the second round cannot find the first round's screen under the same
    // name.
    engine::DestroyImmediate(screen);
  }
  // The flag and the time scale are static and outlive the fixture, so they are put back for the
  // tests that run after this one.
  collectables::TutorialEvents::postavljenCollider = false;
  engine::Time::SetTimeScale(1);
}

TEST(RunManager, EveryExitClosesTheDoorOnceAndOpensTheCountingLesson) {
  // Both buttons lead to the same lesson scene, and each gets a fresh level and a fresh store.
  for (const char* button : {"Menu Button_Pause", "Restart Button_Pause"}) {
    RunFixture f;
    // Leftovers of an earlier choice, written only to see that the exit removes them.
    PlayerPrefs::SetString("MathGame_SelectedMapLevelsId", "7");
    PlayerPrefs::SetInt("MathGame_CurrentSubLevel", 2);
    int navigations = 0;
    Game::Routing::RouterManager::Instance().BeforeNavigate.Add([&](const std::string&) { ++navigations; });
    f.Begin();
    f.TapOn(kPause);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    f.TapOn(std::string("PAUSE HOLDER/AnimationHolderGlavni/AnimationHolder/PAUSE PopUp/") + button);
    EXPECT_EQ(engine::Time::timeScale(), 1) << button;
    f.manage->StartExit();  // a second request while the door closes
    // The door's state lasts 0.75 s in the HUD builder: at 0.7 s the scene must not have changed
    // yet, at 0.9 s it must have.
    f.h.RunFor(0.7);
    EXPECT_NE(f.Scene(), "MathGame") << button;
    f.h.RunFor(0.2);
    EXPECT_EQ(f.Scene(), "MathGame") << button;
    // One navigation, although StartExit was called again while the door was closing.
    EXPECT_EQ(navigations, 1) << button;
    EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "lesson_02_count");
    EXPECT_FALSE(PlayerPrefs::HasKey("MathGame_SelectedMapLevelsId"));
    EXPECT_FALSE(PlayerPrefs::HasKey("MathGame_CurrentSubLevel"));
  }
}

TEST(RunManager, ALevelWithoutTheMonkeyOrItsMagnetAreaSaysSoAndStopsSettingUp) {
  struct Case {
    bool monkey;
    const char* error;
  };
  // The first message says that no object with the tag Monkey was found, the second that the
  // CoinMagnet object was not. The second case therefore creates a monkey, but one without a
  // magnet area.
  for (Case c : {Case{false, "找不到标签为 Monkey 的对象！"}, Case{true, "找不到CoinMagnet对象！"}}) {
    DataDir data;
    engine::testing::Harness h;
    h.RegisterScene("Bare", 0, [c](engine::Scene&) {
      if (c.monkey) GameObject::Create("Monkey")->SetTag("Monkey");
      auto* gm = GameObject::Create("_GameManager");
      // The HUD is complete before the manager is added, so the object named in the message is
      // what stops the set-up, not a lacking label.
      BuildRunHud(gm);
      gm->AddComponent<Manage>();
    });
    // A mark that would be lost if the set-up got as far as resetting the counters.
    Manage::points = 55;
    h.Launch();
    h.Step(2);
    EXPECT_TRUE(h.LogContains(c.error, engine::LogLevel::Error)) << c.error;
    EXPECT_EQ(Manage::points, 55) << c.error;  // the set-up stopped before the counters
    EXPECT_FALSE(Manage::Instance()->shield);
  }
}

TEST(RunManager, TheViewIsSizedByTheScreensAspect) {
  RunFixture f;
  auto* cam = engine::Camera::main();
  // The narrower the screen, the larger the size, which keeps the width in view nearly the same:
  // half of it is 25.2 units at 1.4, 24.75 at 1.5 and about 26.7 at 16:9.
  for (auto [aspect, size] : std::vector<std::pair<float, float>>{{1.4f, 18}, {1.5f, 16.5f}, {16.0f / 9, 15}}) {
    cam->SetAspect(aspect);
    f.manage->SetCameraSize();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), size) << aspect;
  }
}

TEST(RunManager, ReachedMissionsStopPauseFinishTheMonkeyAndDistanceScores) {
  RunFixture f;
  // The missions are not there at once, so the test runs the level for up to 5 s until the list is
  // filled.
  ASSERT_TRUE(f.h.RunUntil([] { return !missions::MissionManager::missions.empty(); }, 5));
  int invincible = 0;
  f.manage->invinciblePlayer = [&] { ++invincible; };
  f.Begin();
  missions::MissionManager::OdrediMisiju(0, false);
  // Without a goal in the level, the completion checked below would prove nothing.
  ASSERT_GT(missions::MissionManager::NumberOfQuests, 0);
  player::MonkeyController2D::onDistance(10);  // every ten metres score ten points
  EXPECT_EQ(Manage::points, 10);
  EXPECT_EQ(f.Text("Gameplay Scena Interface/_TopLeft/PTS/PTS Number"), "10");
  // Gives the end of the missions a power-up to switch off.
  f.manage->ApplyPowerUp(3);
  EXPECT_TRUE(Manage::pauseEnabled);
  // Every goal of the level reached at once.
  auto* m = missions::MissionManager::Instance();
  // One large amount is sent for each kind of event, so the test need not know which goals this
  // level has set.
  const int all = 100000;
  m->BaboonEvent(all), m->Fly_BaboonEvent(all), m->Boomerang_BaboonEvent(all), m->GorillaEvent(all);
  m->Fly_GorillaEvent(all), m->Koplje_GorillaEvent(all), m->DiamondEvent(all), m->CoinEvent(all);
  m->BarrelEvent(all), m->RedDiamondEvent(all), m->BlueDiamondEvent(all), m->GreenDiamondEvent(all);
  player::MonkeyController2D::onDistance(float(all));
  EXPECT_TRUE(missions::MissionManager::missionsComplete);
  // Called a single time, although many events went in one after another.
  EXPECT_EQ(invincible, 1);
  EXPECT_FALSE(Manage::pauseEnabled);
  EXPECT_FALSE(f.manage->PowerUp_shield);  // the power-ups are switched off
  EXPECT_EQ(f.monkey->state, State::completed);
  f.TapOn(kPause);  // pausing is over for this run
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game::runner::run
