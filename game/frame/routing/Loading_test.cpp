/*
 * Runs the loading overlay in a test harness and checks where it is placed, when it goes away,
 * which tip it shows and which scene follows. CreateOverlay builds the object tree and the Opener
 * starts the closing routine, as a scene component would. StagesParser's static fields carry the
 * input and part of the result, so they are set before the step that reads them. Time moves only
 * through the harness, which makes the removal times exact to within 0.05 s.
 */
#include "game/frame/routing/Loading.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/StagesParser.h"

using game::frame::Loading;
using game::frame::StagesParser;

namespace {

// The opening scene's component that finishes the overlay.
class Opener : public engine::Behaviour<Opener> {
 public:
  void Finish(int skaliraj, float delay) {
    StartRoutine(Loading::Instance()->UcitanaScena(engine::Camera::main(), skaliraj, delay));
  }
};

engine::Animator* AddAnimator(const char* name, engine::Transform* parent, const char* state) {
  auto* animator = engine::GameObject::Create(name, parent)->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  animator->AddState(state, 1);
  return animator;
}

// Loading is added last, so the animators and the text label already exist below the overlay when
// it starts.
void CreateOverlay() {
  auto* overlay = engine::GameObject::Create("Loading");
  auto* tips = AddAnimator("Loading Animation Tip-s", overlay->transform(), "Loading Tip Odlazak");
  auto* box = engine::GameObject::Create("Loading sa Tip-om", tips->transform());
  engine::GameObject::Create("Loading Text", box->transform())->AddComponent<engine::TextMesh>();
  AddAnimator("Loading Animation Vrata", overlay->transform(), "Loading Zidovi Odlazak");
  overlay->AddComponent<Loading>();
}

struct LoadingFixture : ::testing::Test {
  engine::testing::Harness h;
  void SetUp() override {
    // The static lists outlive a single test, so each test starts from a reset and the same three
    // tips, paired by position with the numbers 1 to 3.
    StagesParser::ResetStatics();
    StagesParser::LoadingPoruke = {"tip one", "tip two", "tip three"};
    StagesParser::RedniBrojSlike = {1, 2, 3};
    h.RegisterScene("Level", 0, [](engine::Scene&) {
      auto* camera = engine::GameObject::Create("Main Camera");
      camera->SetTag("MainCamera");
      camera->transform()->SetPosition({3, 4, -10});
      camera->AddComponent<engine::Camera>();
      engine::GameObject::Create("Tip Text")->AddComponent<engine::TextMesh>();
      engine::GameObject::Create("Loading Tip BG");
      // The collider starts disabled, so a later enabled state can only come from the closing
      // routine.
      engine::GameObject::Create("GO screen")
          ->AddComponent<engine::BoxCollider2D>()
          ->SetEnabled(false);
      engine::GameObject::Create("Opener")->AddComponent<Opener>();
    });
    h.Launch();
  }
  Opener* opener() { return engine::GameObject::Find("Opener")->GetComponent<Opener>(); }
  std::string TipShown() {
    return engine::GameObject::Find("Tip Text")->GetComponent<engine::TextMesh>()->text;
  }
};

TEST_F(LoadingFixture, PlacementsAndRemovalTimesFollowTheOpeningScene) {
  struct Case {
    int skaliraj;
    float delay;
    engine::Vector3 position;
    double removedAfter;
  };
  // The last two cases follow the camera at (3, 4, -10): x and y are copied and z ends five units
  // in front, at -5. Their removal times both come to 1.45 s plus the delay: 0.25 gives 1.7 and
  // 0.5 gives 1.95.
  const Case cases[] = {
      {3, 0, {82.20029f, -40.65633f, -25.05859f}, 1.65},
      {2, 0, {9, -44.061f, -25.05859f}, 1.65},
      {5, 0, {0, 0, -5}, 1.0},
      {4, 0.25f, {3, 4, -5}, 1.7},
      {1, 0.5f, {3, 4, -5}, 1.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skaliraj);
    CreateOverlay();
    h.Step();
    StagesParser::loadingTip = 3;
    opener()->Finish(c.skaliraj, c.delay);
    // No frame has passed since Finish, so the tip reset and the placement must happen before the
    // routine's first wait.
    EXPECT_EQ(StagesParser::loadingTip, -1);
    auto* overlay = Loading::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_NEAR(overlay->transform()->position().x, c.position.x, 1e-4);
    EXPECT_NEAR(overlay->transform()->position().y, c.position.y, 1e-4);
    EXPECT_NEAR(overlay->transform()->position().z, c.position.z, 1e-4);
    h.SetTimeScale(0);
    // Three seconds is longer than the longest removal time, 1.95 s, so an overlay that counted
    // real time would be gone here.
    h.RunFor(3);  // game time stands still
    ASSERT_NE(Loading::Instance(), nullptr);
    h.SetTimeScale(1);
    // The two runs bracket the removal: for 1.65 the overlay must still exist at 1.60 and be gone
    // at 1.70.
    h.RunFor(c.removedAfter - 0.05);
    EXPECT_NE(Loading::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("GO screen")->GetComponent<engine::Collider2D>()->enabled(),
              false);
    h.RunFor(0.1);
    EXPECT_EQ(Loading::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("GO screen")->GetComponent<engine::Collider2D>()->enabled(),
              c.skaliraj == 1);
  }
}

TEST_F(LoadingFixture, EveryTipCanBeDrawnAndEachIsShownOnce) {
  std::set<std::string> seen;
  // If the draw is even, one given tip stays unseen through 40 rounds with a chance of (2/3)^40,
  // about one in eleven million.
  for (int i = 0; i < 40; ++i) {
    // Each overlay takes its tip out of both lists, leaving two of three, so they are refilled for
    // every round.
    StagesParser::LoadingPoruke = {"tip one", "tip two", "tip three"};
    StagesParser::RedniBrojSlike = {1, 2, 3};
    CreateOverlay();
    h.Step();
    seen.insert(TipShown());
    EXPECT_EQ(StagesParser::LoadingPoruke.size(), 2u);
    EXPECT_EQ(StagesParser::RedniBrojSlike.size(), 2u);
    engine::Destroy(Loading::Instance()->gameObject());
    h.Step();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"tip one", "tip two", "tip three"}));
}

TEST_F(LoadingFixture, TheThirdFixedTipLeavesTheListsAlone) {
  // A tip number set beforehand replaces the random draw, so nothing is taken from the lists.
  StagesParser::loadingTip = 3;
  CreateOverlay();
  h.Step();
  EXPECT_EQ(Loading::Instance()->RandomBroj, 3);
  EXPECT_EQ(StagesParser::LoadingPoruke.size(), 3u);
}

}  // namespace

namespace {

TEST(LoadingNextScene, ThreeSecondsLaterTheRunnerSceneFollowsTheTutorialState) {
  engine::testing::Harness h;
  for (auto [name, index] :
       {std::pair{"Level", 0}, std::pair{"Hub", 1}, std::pair{"_Tutorial Level", 2},
        std::pair{"_Bonus Level Clouds", 3}, std::pair{"Run", 4}})
    h.RegisterScene(name, index, [](engine::Scene&) {});
  h.Launch();
  struct Case {
    int watched, level;
    bool bonus;
    const char* expected;
    int levelAfter;
  };
  // An unwatched tutorial leads to the hub for level 1, which also resets the level to 0, and to
  // the tutorial scene for level 4. Once it is watched, the bonus flag picks between the two
  // runner scenes.
  const Case cases[] = {{0, 1, false, "Hub", 0},
                        {0, 4, false, "_Tutorial Level", 4},
                        {1, 4, false, "Run", 4},
                        {1, 4, true, "_Bonus Level Clouds", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    h.LoadScene("Level");
    StagesParser::LoadingPoruke = {"tip"};
    StagesParser::RedniBrojSlike = {1};
    StagesParser::odgledaoTutorial = c.watched;
    StagesParser::nivoZaUcitavanje = c.level;
    StagesParser::bonusLevel = c.bonus;
    CreateOverlay();
    // At 2.9 s the old scene must still be active; the change then has until 3.4 s to arrive.
    h.RunFor(2.9);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
    EXPECT_TRUE(h.RunUntil(
        [&] { return engine::SceneManager::GetActiveScene().name() == c.expected; }, 0.5));
    EXPECT_EQ(StagesParser::nivoZaUcitavanje, c.levelAfter);
    // The overlay survives the scene change, so it is removed by hand before the next case builds
    // its own.
    engine::Destroy(Loading::Instance()->gameObject());
  }
}

}  // namespace
