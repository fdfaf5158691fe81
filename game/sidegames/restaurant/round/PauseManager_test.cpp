// The round's pause and end panels, the floating money text and the
// scrolling scenery.
#include "game/sidegames/restaurant/round/PauseManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/InputDriver.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"
#include "game/sidegames/restaurant/look/TextureScroller.h"
#include "game/sidegames/restaurant/testing/RestaurantRound.h"

namespace game::sidegames::restaurant {
namespace {

using engine::KeyCode;
using engine::Time;
using engine::testing::InputDriver;
using testing::RestaurantRound;

// Relies on Find passing over inactive objects, so a panel that exists but is hidden counts as not
// shown.
bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }

TEST(RestaurantPause, PauseAndResumeRestoreTheScaleAndTheVolumeAndHoldTheRound) {
  RestaurantRound r;
  InputDriver input(r.h, InputDriver::Pointer::Mouse);
  r.h.Step();
  // A scale other than the usual 1 tells restoring the old scale from merely resetting it to 1.
  Time::SetTimeScale(0.5);
  ASSERT_TRUE(input.ClickButton("PauseBtn"));
  EXPECT_TRUE(PauseManager::isPaused);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  EXPECT_TRUE(Shown("PausePlane"));
  const std::string clock = RestaurantRound::Label("TimeText");
  // Frames go on while the scale is 0; only game time stands still, so the label must not move.
  r.h.RunFor(3);
  EXPECT_EQ(RestaurantRound::Label("TimeText"), clock);
  // The resume button and the P key share one toggle.
  ASSERT_TRUE(input.ClickButton("PausePlane/Btn-Resume"));
  EXPECT_EQ(Time::timeScale(), 0.5);
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  EXPECT_FALSE(Shown("PausePlane"));
  EXPECT_FALSE(input.ClickButton("Btn-Resume"));  // hidden with its panel
  input.PressKey(KeyCode::P);
  EXPECT_TRUE(PauseManager::isPaused);
  input.PressKey(KeyCode::P);
  EXPECT_FALSE(PauseManager::isPaused);
  EXPECT_EQ(Time::timeScale(), 0.5);
}

TEST(RestaurantPause, LeavingFromThePausePanelResumesBeforeTheNextScene) {
  RestaurantRound r;
  InputDriver input(r.h, InputDriver::Pointer::Mouse);
  r.h.Step();
  input.PressKey(KeyCode::Escape);
  ASSERT_TRUE(PauseManager::isPaused);
  ASSERT_TRUE(input.ClickButton("PausePlane/Btn-Menu"));
  // The new scene is checked after a further step. The scale is 1 there because that was the scale
  // saved when the pause began.
  r.h.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu-dine");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST(RestaurantPause, AfterTheRoundsEndThePauseIsIgnoredAndTheEndButtonsLeaveWithTheVolumeBack) {
  RestaurantRound r({{"gameMode", "CAREER"}}, {{"careerGoalBallance", 10}, {"careerAvailableTime", 30}});
  InputDriver input(r.h, InputDriver::Pointer::Mouse);
  r.h.Step();
  // Meeting the goal of 10 ends the round as a win, which brings up the End-Next button used
  // below.
  RestaurantRound::SetMoney(10);
  r.h.Step();
  ASSERT_TRUE(RestaurantRound::State().gameIsFinished());
  // The click itself still lands, as the button is there; the manager ignores it because the round
  // is finished.
  ASSERT_TRUE(input.ClickButton("PauseBtn"));
  input.PressKey(KeyCode::P);
  input.PressKey(KeyCode::Escape);
  EXPECT_FALSE(PauseManager::isPaused);
  EXPECT_EQ(Time::timeScale(), 1);
  engine::AudioListener::SetVolume(0);  // silenced by whatever came before
  ASSERT_TRUE(input.ClickButton("EndGamePlane/End-Next"));
  r.h.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LevelSelection-dine");
  EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST(RestaurantPause, RestartReloadsTheRound) {
  RestaurantRound r;
  InputDriver input(r.h, InputDriver::Pointer::Mouse);
  r.h.RunFor(2);
  // The scene has the same name before and after a restart, so the money back at 0 and the low
  // scene time are what prove the reload: one 0.02 s frame is well under 0.1 s.
  RestaurantRound::SetMoney(55);
  input.PressKey(KeyCode::R);
  r.h.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game-dine");
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);
  EXPECT_LT(Time::timeSinceLevelLoad(), 0.1);
}

TEST(RestaurantEffects, TheFloatingTextGrowsToTwiceItsWidthDriftsAndIsGoneAfterTwoSeconds) {
  RestaurantRound r({}, {}, 1);
  auto* text = engine::Instantiate(engine::Templates::Load("Restaurant/MoneyText"), engine::Vector3{0, 0, -1},
                                   engine::Quaternion::identity());
  // Set before the first step, in which the text reaches the mesh and already grows once: 1 +
  // 0.045 = 1.045. That is why growing starts at 1.
  text->GetComponent<TextMeshController>()->myText = "$118";
  engine::Ref<engine::GameObject> ref = text;
  r.h.Step();
  EXPECT_EQ(text->GetComponent<engine::TextMesh>()->text, "$118");
  EXPECT_NEAR(text->transform()->localScale().x, 1.045f, 1e-4);
  int growing = 1;
  float lastY = text->transform()->position().y;
  while (text->transform()->localScale().x < 2) {
    r.h.Step();
    ++growing;
    EXPECT_NEAR(text->transform()->position().y - lastY, 0.025f, 1e-4);
    lastY = text->transform()->position().y;
  }
  EXPECT_EQ(growing, 23);  // 1 + 23 x 0.045 first reaches 2
  EXPECT_NEAR(text->transform()->localScale().y, 1 + 23 * 0.045f, 1e-3);
  // With the growth over, the drift slows from 0.025 to 0.01 a frame.
  r.h.Step();
  EXPECT_NEAR(text->transform()->position().y - lastY, 0.01f, 1e-4);
  // By now 24 frames of 0.02 s have passed, about 0.48 s. The text is still there near 2.38 s and
  // gone by 2.58 s, so its two seconds run from about the end of the growth, not from its
  // creation.
  r.h.RunFor(1.9);
  EXPECT_TRUE(ref);
  r.h.RunFor(0.2);
  EXPECT_FALSE(ref);
}

TEST(RestaurantEffects, TheScrollerMovesTheTextureByDamperUnitsPerSecond) {
  RestaurantRound r({}, {}, 1);
  auto* window = engine::GameObject::Find("WindowView");
  auto* scroller = window->GetComponent<TextureScroller>();
  // Over one second a damper of 5 adds 5 to the offset, and the sprite's material must carry the
  // same value in y.
  scroller->damper = 5;
  const float before = scroller->offset;
  r.h.RunFor(1);
  EXPECT_NEAR(scroller->offset - before, 5, 1e-3);
  EXPECT_NEAR(window->GetComponent<engine::SpriteRenderer>()->material().mainTextureOffset.y, scroller->offset, 1e-5);
}

}  // namespace
}  // namespace game::sidegames::restaurant
