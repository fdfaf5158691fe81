// A level run by the older run manager: the start, the power-up cards, the
// pickups taken up, keys, pause and its transitions, the shop panel with the
// frozen player, the finish screen's keys, purchase and stars, the record and
// the exits.
#include "game/runner/run/ManageFull.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Settings.h"
#include "engine/physics3d/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/testing/ManageFullLevel.h"

namespace game::runner::run {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;
using State = player::MonkeyController2D::State;

// Drives a complete older-manager run through simulated frames and input, then checks the scene
// objects, the manager's fields and the stored results. The fixture builds the level, launches it
// and keeps pointers to the manager and the player; the tests act by taps, keys and messages, then
// let frames pass before reading what changes over time. Money, level entries, picked-up coins and
// points and the saved flag are static, so they outlive a fixture and must be set to a known value
// before they are relied on. Members are destroyed in reverse order: the input driver goes before
// the harness it refers to, and the temporary folder goes last.
struct FullFixture {
  engine::testing::TempFolder folder;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  engine::testing::InputDriver input{h};
  ManageFull* full = nullptr;
  player::MonkeyController2D* monkey = nullptr;

  // The data folder is set before the launch, so the run's storage goes to the temporary folder.
  // The statics are also put in place first, because the level starts up against them. The object
  // lookups come last, since they need the launched scene.
  FullFixture() {
    engine::Settings::Set("dataDir", folder.path().string());
    h.RegisterScene("Keys Level", 0, [](engine::Scene&) { testing::BuildManageFullLevel(); });
    h.RegisterScene("Menu", ManageFull::kMenuScene, [](engine::Scene&) {});
    h.RegisterScene("LoadingScene", 12, [](engine::Scene&) {});
    StagesParser::bonusLevel = false;
    StagesParser::currSetIndex = 0;
    StagesParser::currStageIndex = 0;
    // Entries read level#stars#points. Index 0 becomes "1#0#0" and index 1 becomes "2#-1#0", so
    // only the first level starts with 0 stars instead of -1.
    for (int i = 0; i < StagesParser::kLevels; ++i)
      StagesParser::allLevels[i] = std::to_string(i + 1) + (i == 0 ? "#0#0" : "#-1#0");
    Manage::coinsCollected = 0;
    Manage::points = 0;
    StagesParser::ClearSaved();
    engine::Time::SetTimeScale(1);
    h.Launch();
    h.Step();
    full = GameObject::Find("_GameManager")->GetComponent<ManageFull>();
    monkey = player::MonkeyController2D::Instance();
  }
  // This body runs before the members are destroyed, so the preferences are closed while the
  // temporary folder still exists. The time scale is put back because a test may end while paused.
  ~FullFixture() {
    engine::Time::SetTimeScale(1);
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  GameObject* Obj(const char* name) const { return GameObject::Find(name); }
  // Reads the object's own switch, not that of its parents, so a child left on under a hidden
  // holder still counts as active. A name that is not found also gives false, so check the
  // spelling when expecting false.
  bool Active(const char* name) const {
    auto* t = FindAny(name);
    return t && t->gameObject()->activeSelf();
  }
  // Also inactive objects, by name under the manager or the camera.
  engine::Transform* FindAny(const std::string& name) const {
    // Depth first, the manager's tree before the camera's, and the first match wins. With a
    // duplicate name, the later object cannot be reached through this helper.
    std::function<engine::Transform*(engine::Transform*)> walk =
        [&](engine::Transform* t) -> engine::Transform* {
      if (t->gameObject()->name() == name) return t;
      for (auto* c : t->children())
        if (auto* f = walk(c)) return f;
      return nullptr;
    };
    for (auto* root : {full->transform(), engine::Camera::main()->transform()})
      if (auto* f = walk(root)) return f;
    return nullptr;
  }
  // Projects the object's world position through the main camera and taps there, so the tap goes
  // through the normal input path and a disabled collider can ignore it. The name must exist: the
  // result of FindAny is used unchecked here, as in Playing and ColliderOn.
  void TapOn(const char* name) {
    engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(FindAny(name)->position());
    input.Tap({at.x, at.y});
  }
  void TapEmpty() { input.Tap({640, 360}); }
  bool Playing(const char* object, const char* clip) const {
    auto* a = FindAny(object)->gameObject()->GetComponent<engine::Animation>();
    return a && a->IsPlaying(clip);
  }
  bool ColliderOn(const char* name) const {
    return FindAny(name)->gameObject()->GetComponent<engine::Collider>()->enabled();
  }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
  // Reaches the finish with `keys` keys and `coins` coins picked up.
  void Finish(int keys, int coins) {
    for (int i = 0; i < keys; ++i) full->gameObject()->SendMessage("KeyCollected");
    Manage::AddCoins(coins);
    // The coins wait in Manage's static counter until the manager takes them up in a frame.
    // Without this step the finish could be shown before they are counted.
    h.Step();
    full->gameObject()->SendMessage("ShowWinScreen");
  }
};

TEST(ManageFull, SpaceStartsTheRunWithoutCardsAndTheGoTapOffersThemForThreeAndAHalfSeconds) {
  {
    // Each way of starting needs a run that has not begun, so the Space case has its own fixture,
    // torn down at the end of this block before the tap case builds another.
    FullFixture f;
    EXPECT_EQ(f.monkey->state, State::idle);
    f.input.PressKey(engine::KeyCode::Space);
    EXPECT_EQ(f.monkey->state, State::running);
    EXPECT_FALSE(f.Active("HolderPowersMove"));
    EXPECT_FALSE(f.Active("GO screen"));
    EXPECT_FALSE(
        GameObject::Find("VaziduZivivaz")->GetComponent<engine::Animator>()->GetBool("Run"));
  }
  FullFixture f;
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), 15);  // a 16:9 view
  f.TapEmpty();                                                     // on "GO screen"
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_TRUE(f.Active("HolderPowersMove"));
  EXPECT_TRUE(GameObject::Find("VaziduZivivaz")->GetComponent<engine::Animator>()->GetBool("Run"));
  EXPECT_EQ(f.full->gameObject()->transform()->Find("GO screen")->gameObject()->activeSelf(),
            false);
  f.TapOn("PowersCardMagnet");
  EXPECT_TRUE(f.full->PowerUp_magnet);
  EXPECT_TRUE(f.full->coinMagnet->activeSelf());
  EXPECT_EQ(f.full->brojMagneta, 0);
  EXPECT_EQ(f.FindAny("PowersCardMagnet")
                ->GetChild(3)
                ->GetChild(1)
                ->gameObject()
                ->GetComponent<engine::TextMesh>()
                ->text,
            "0");
  f.TapOn("PowersCardMagnet");  // taken once per run
  EXPECT_EQ(f.full->brojMagneta, 0);
  // Just past the three and a half seconds of the offer. The untouched cards must have lost their
  // colliders by now, which is why the shield tap below changes nothing.
  f.h.RunFor(3.6);
  EXPECT_FALSE(f.ColliderOn("PowersCardShield"));
  EXPECT_FALSE(f.ColliderOn("PowersCardCoinx2"));
  f.TapOn("PowersCardShield");
  EXPECT_FALSE(f.full->PowerUp_shield);
}

TEST(ManageFull, PowerUpKindsSwitchOnlyTheirOwnPower) {
  FullFixture f;
  GameObject* gm = f.full->gameObject();
  // On a fresh run none of these kinds may switch a power on: -1 and -2 meet powers that are
  // already off, and 0, 4 and 7 belong to no power.
  for (int kind : {-1, -2, 0, 4, 7}) gm->SendMessage("ApplyPowerUp", kind);
  EXPECT_FALSE(f.full->PowerUp_magnet || f.full->PowerUp_doubleCoins || f.full->PowerUp_shield);
  gm->SendMessage("ApplyPowerUp", 2);
  EXPECT_TRUE(f.full->PowerUp_doubleCoins);
  gm->SendMessage("ApplyPowerUp", 3);
  EXPECT_TRUE(f.full->PowerUp_shield);
  EXPECT_TRUE(f.full->shield->activeSelf());
  EXPECT_TRUE(f.monkey->activeShield);
  // The negative of a kind takes it back: 3 raised the shield, -3 drops both the flag and the
  // shield object.
  gm->SendMessage("ApplyPowerUp", -3);
  EXPECT_FALSE(f.full->PowerUp_shield);
  EXPECT_FALSE(f.full->shield->activeSelf());
  gm->SendMessage("ApplyPowerUp", -2);  // nothing here switches double coins off
  EXPECT_TRUE(f.full->PowerUp_doubleCoins);
}

TEST(ManageFull, ThePickupsOfTheRunReachTheCounterThePointsAndTheBar) {
  FullFixture f;
  f.TapEmpty();
  for (int i = 0; i < 3; ++i) {
    Manage::AddCoins(1);
    Manage::AddPoints(10);
    f.h.Step();
  }
  EXPECT_EQ(f.full->coinsCollected, 3);
  EXPECT_EQ(f.full->collectedPoints, 30);
  EXPECT_EQ(f.full->coinsCollectedText->text, "3");
  EXPECT_EQ(f.full->textPtsGameplay->text, "30");
  f.full->ApplyPowerUp(2);
  Manage::AddCoins(1);
  f.h.Step();
  // The coin picked up after kind 2 counts twice: 3 + 2 = 5.
  EXPECT_EQ(f.full->coinsCollected, 5);  // double coins
  f.h.RunFor(1);
  // Read after a full second so that the fill has settled; the value is compared again below,
  // where a fill still under way would spoil the equality.
  const float bar = f.full->progressBarScale->localScale().y;
  // Each fill runs about its target / 2 seconds, a fifth of the way a frame.
  EXPECT_GT(bar, 0);
  EXPECT_LT(bar, 0.03f);
  // Past 100 coins only the text moves.
  f.full->coinsCollected = 101;
  f.full->AddPoints(500);
  f.h.RunFor(1);
  EXPECT_FLOAT_EQ(f.full->progressBarScale->localScale().y, bar);
  // The text still adds up, 30 + 500 = 530, although the bar stood still.
  EXPECT_EQ(f.full->textPtsGameplay->text, "530");
  // A big step fills the bar and lights the marks.
  f.full->coinsCollected = 0;
  f.full->AddPoints(1200);
  f.h.RunFor(2);
  EXPECT_FLOAT_EQ(f.full->progressBarScale->localScale().y, 1);
  for (const char* mark : {"HolderWonStar1", "HolderWonStar2", "HolderWonStar3"})
    EXPECT_GT(f.FindAny(mark)->GetChild(0)->localScale().x, 0) << mark;
}

TEST(ManageFull, KeysFillTheHudHolesAndTheFinishRevealsThem) {
  FullFixture f;
  for (int i = 0; i < 4; ++i) f.full->gameObject()->SendMessage("KeyCollected");
  // The count is not capped at the three holes: a fourth key is counted and must do no harm to the
  // HUD.
  EXPECT_EQ(f.full->keysCollected, 4);
  for (const char* hole : {"GamePlayKeyHole1", "GamePlayKeyHole2", "GamePlayKeyHole3"})
    EXPECT_TRUE(f.Playing(hole, "KeyIn")) << hole;
  struct Case {
    int keys;
    const char* price;
    bool yes1, yes2, yes3;
  };
  // The price is 800 for each key short of three: no keys give 3 * 800 = 2400, one key 1600 and
  // two keys 800.
  for (Case c : {Case{0, "2400", false, false, false}, Case{1, "1600", true, false, false},
                 Case{2, "800", true, true, false}}) {
    FullFixture g;
    g.Finish(c.keys, 0);
    EXPECT_EQ(g.full->textKeyPrice1->text, c.price);
    EXPECT_EQ(g.full->textKeyPrice2->text, c.price);
    EXPECT_TRUE(g.Active("HolderFinish"));
    bool yes[3] = {}, no[3] = {};
    // The condition returns false on purpose, so the full 2.5 seconds run and every check samples
    // the clips. The flags latch, because a reveal clip may have ended by the time the loop is
    // over.
    g.h.RunUntil(
        [&] {
          for (int i = 0; i < 3; ++i) {
            std::string n = "FinishKeyHole" + std::to_string(i + 1) + "_";
            yes[i] = yes[i] || g.Playing(n.c_str(), "FinishKeyYes");
            no[i] = no[i] || g.Playing(n.c_str(), "FinishKeyNo");
          }
          return false;
        },
        2.5);
    EXPECT_EQ(yes[0], c.yes1) << c.keys;
    EXPECT_EQ(yes[1], c.yes2) << c.keys;
    EXPECT_EQ(yes[2], c.yes3) << c.keys;
    EXPECT_EQ(no[2], !c.yes3) << c.keys;
    EXPECT_EQ(g.full->starsGained, 0) << c.keys;  // no stars until a purchase
    EXPECT_TRUE(g.Active("KeyPriceHolder"));
  }
}

TEST(ManageFull, ThreeKeysOrABoughtKeyLeadToStarsByCoinsAndTheRecord) {
  struct Case {
    int keys, coins, stars;
  };
  // The pairs sit on both sides of the limits: 69 coins give one star and 70 give two, 89 still
  // give two and 90 give three.
  for (Case c : {Case{3, 69, 1}, Case{3, 70, 2}, Case{3, 89, 2}, Case{3, 90, 3}}) {
    FullFixture f;
    Manage::points = 0;
    // Set directly so that the record has a known score; Manage's points are zero, so nothing is
    // added to the 340 when the next frame runs.
    f.full->collectedPoints = 340;
    f.Finish(c.keys, c.coins);
    EXPECT_FALSE(f.Active("KeyPriceHolder"));  // three keys: no price at all
    // The stars come in over time and the record follows them, so the saved flag is the signal
    // that both starsGained and the level entry are final.
    ASSERT_TRUE(f.h.RunUntil([] { return StagesParser::HasSaved(); }, 6)) << c.coins;
    EXPECT_EQ(f.full->starsGained, c.stars) << c.coins;
    EXPECT_EQ(StagesParser::allLevels[0], "1#" + std::to_string(c.stars) + "#340") << c.coins;
  }
}

TEST(ManageFull, AKeyPurchaseCostsTheShownPriceAndIsRefusedWithoutEnoughCoins) {
  FullFixture f;
  // One short of the 800 asked with two keys, the closest amount that must be refused. A refusal
  // leaves the money, the stored total and the button's collider as they were.
  StagesParser::currentMoney = 799;
  f.Finish(2, 95);
  f.h.RunFor(2);
  f.TapOn("FinishKeyPrice");
  f.h.RunFor(2);
  EXPECT_EQ(StagesParser::currentMoney, 799);
  EXPECT_TRUE(f.ColliderOn("FinishKeyPrice"));
  EXPECT_EQ(f.full->starsGained, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalMoney"));

  StagesParser::currentMoney = 1000;
  f.TapOn("FinishKeyPrice");
  // 1000 - 800 = 200, taken at the tap itself and stored at once, with no frames run in between.
  EXPECT_EQ(StagesParser::currentMoney, 200);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 200);
  EXPECT_FALSE(f.ColliderOn("FinishKeyPrice"));
  // Two keys: only the third hole is filled.
  EXPECT_FLOAT_EQ(f.FindAny("FinishKeyHole3_")->GetChild(1)->localScale().x, 0);
  EXPECT_FLOAT_EQ(f.FindAny("FinishKeyHole2_")->GetChild(1)->localScale().x, 1);
  EXPECT_TRUE(f.Playing("FinishKeyHole3_", "FinishKeyYes"));
  ASSERT_TRUE(f.h.RunUntil([] { return StagesParser::HasSaved(); }, 6));
  // The purchase completes the keys, and the 95 coins from the finish are above the 90 needed for
  // three stars.
  EXPECT_EQ(f.full->starsGained, 3);
  f.TapOn("FinishKeyPrice");  // once
  EXPECT_EQ(StagesParser::currentMoney, 200);
}

TEST(ManageFull, TheExitButtonsWaitForTheirClickAndLeaveForTheirScene) {
  struct Case {
    const char* button;
    bool failed;
    const char* scene;
    int stage;
  };
  for (Case c :
       {Case{"FailedMainHole", true, "Menu", 0}, Case{"FailedRestartHole", true, "Keys Level", 0},
        Case{"ButtonMain1", false, "Menu", 0}, Case{"ButtonRestart1", false, "Keys Level", 0},
        Case{"ButtonPlay1", false, "LoadingScene", 1}}) {
    FullFixture f;
    // Counting begins after the fixture has launched the level, so the launch's own scene load is
    // not included.
    int loads = 0;
    // The listener goes with this case's engine.
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene&, engine::LoadSceneMode) { ++loads; });
    if (c.failed)
      f.full->gameObject()->SendMessage("showFailedScreen");
    else
      f.Finish(3, 0);
    EXPECT_TRUE(f.Active(c.failed ? "HolderFailed" : "HolderFinish"));
    f.TapOn(c.button);
    f.TapOn(c.button);  // a second tap: one exit, one level on
    EXPECT_EQ(StagesParser::currStageIndex, c.stage) << c.button;
    EXPECT_EQ(loads, 0) << c.button;  // the click clip is still playing
    f.h.RunFor(0.4);
    EXPECT_EQ(f.Scene(), c.scene) << c.button;
    // A restart loads the scene it leaves, so its name alone proves nothing; the count shows that
    // the load happened, and happened once despite two taps.
    EXPECT_EQ(loads, 1) << c.button;
    EXPECT_EQ(StagesParser::currStageIndex, c.stage) << c.button;
  }
}

TEST(ManageFull, PauseStopsTimeAndEachTransitionEndsOnItsOwnClips) {
  FullFixture f;
  f.TapEmpty();
  f.TapOn("ButtonPause");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(f.Active("HolderPauseScreen"));
  // Frames go on while the time scale is 0. Three of them are 0.06 seconds, too few for the
  // pause's clips to end.
  f.h.Step(3);
  f.TapOn("ButtonPause");  // resume while the pause screen's clips still play
  // Real time is used because game time stands still until the resume is complete.
  const double resumedAt = engine::Time::realtimeSinceStartup();
  // The earlier click ends first; only the resume's own clips may end the resume.
  ASSERT_TRUE(f.h.RunUntil([] { return engine::Time::timeScale() == 1; }, 2));
  EXPECT_GE(engine::Time::realtimeSinceStartup() - resumedAt, testing::kClickClip);
  f.h.RunFor(0.8);
  EXPECT_FALSE(f.Active("HolderPauseScreen"));

  f.TapOn("ButtonPause");
  f.h.Step(20);
  f.TapOn("PauseHoleMain");
  ASSERT_TRUE(f.h.RunUntil([&] { return f.Scene() == "Menu"; }, 2));
  // Leaving from the pause must restore the time scale, or the menu would start frozen.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(ManageFull, TheShopFromThePauseFreezesThePlayerUntilPlayAndGivesBackTheCameraFollow) {
  FullFixture f;
  auto* rig = engine::Camera::main()
                  ->transform()
                  ->parent()
                  ->gameObject()
                  ->GetComponent<camera::CameraFollow2D_new>();
  // Switched on before the pause so that the last checks can tell a follow flag that was given
  // back from one that was simply left off.
  rig->cameraFollowY = true;
  f.TapEmpty();
  const float speed = f.monkey->startSpeedX;
  f.TapOn("ButtonPause");
  f.h.Step(20);
  f.TapOn("PauseHoleShop");
  EXPECT_TRUE(f.full->playerStopiran);
  // Time runs again while the shop is open, so the player, the camera and the clouds must be held
  // by their own flags rather than by the time scale.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(f.monkey->heCanJump);
  EXPECT_FLOAT_EQ(f.monkey->maxSpeedX, 0);
  EXPECT_FALSE(rig->cameraFollowX || rig->cameraFollowY);
  EXPECT_FALSE(GameObject::Find("OBLACI")->GetComponent<scenery::RunWithSpeed>()->continueMoving);
  EXPECT_TRUE(f.Active("HolderShopCard"));  // the shop card, not the free coins
  EXPECT_FALSE(f.Active("HolderFreeCoinsCard"));
  f.h.RunFor(0.6);
  EXPECT_TRUE(f.Active("_HolderShop"));
  f.TapOn("ShopHeaderOff");
  EXPECT_TRUE(f.Active("HolderFreeCoinsCard"));
  f.TapOn("HolderBack");
  f.h.RunFor(1);
  EXPECT_FALSE(f.Active("_HolderShop"));
  // Closing the shop only returns to the pause; the play button is what releases the player and
  // restores the speed noted before the freeze.
  EXPECT_TRUE(f.full->playerStopiran);  // still frozen
  f.TapOn("PauseHolePlay");
  EXPECT_FALSE(f.full->playerStopiran);
  EXPECT_TRUE(f.monkey->heCanJump);
  EXPECT_FLOAT_EQ(f.monkey->maxSpeedX, speed);
  EXPECT_TRUE(rig->cameraFollowX);
  EXPECT_TRUE(rig->cameraFollowY);
  EXPECT_TRUE(GameObject::Find("OBLACI")->GetComponent<scenery::RunWithSpeed>()->continueMoving);
}

TEST(ManageFull, TheRecordNeedsNoMainRunManager) {
  FullFixture f;
  // Guards the premise: with a Manage on the same object, the recorder would have a run manager to
  // use and the test would show nothing.
  ASSERT_EQ(f.full->GetComponent<Manage>(), nullptr);
  f.full->starsGained = 2;
  f.full->collectedPoints = 70;
  // Called directly, without the finish screen, so the record can come only from the two fields
  // set above. It is checked with no frame in between: level 1, 2 stars, 70 points.
  f.full->GoBack();
  EXPECT_TRUE(StagesParser::HasSaved());
  EXPECT_EQ(StagesParser::allLevels[0], "1#2#70");
  EXPECT_FALSE(f.h.LogContains("no run manager beside the recorder", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game::runner::run
