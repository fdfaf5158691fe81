// The simple menu: a big button plays its animation and then opens build
// index 3; the switches change only their own look.
#include "game/runner/menus/MainMenuManager.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/EngineFind.h"
#include "engine/render/SpriteRenderer.h"
#include "game/runner/testing/OldScreenFixture.h"

namespace game::runner::menus {
namespace {

using engine::PlayerPrefs;
using frame::PlaySounds;

// Reads the menu component and the pictures of its switches; sprites are compared as pointers
// against the menu's own array.
class MainMenuManagerTest : public testing::OldScreenFixture {
 protected:
  MainMenuManager* menu() { return engine::FindObjectOfType<MainMenuManager>(); }
  std::shared_ptr<engine::Sprite> Shown(const char* name) {
    return Obj(name)->GetComponent<engine::SpriteRenderer>()->sprite;
  }
};

TEST_F(MainMenuManagerTest, EachBigButtonPlaysItsAnimationThenOpensBuildIndexThree) {
  Launch(kMainMenuSimpleScene);
  for (const char* button : {"Main Campaign", "Main Endless", "Main More Apps"}) {
    SCOPED_TRACE(button);
    // A passed round ends in "LevelSelection", so the next one has to load the menu again.
    if (Active() != kMainMenuSimpleScene) h.LoadScene(kMainMenuSimpleScene);
    input.Press(At(button));
    EXPECT_TRUE(Obj(button)->GetComponent<engine::Animation>()->isPlaying());
    input.Release();
    // 0.2 s falls within the animation and the 0.25 s after it go past its end, so the scene must
    // change between 0.2 and 0.45 s after the release.
    h.RunFor(0.2);
    EXPECT_EQ(Active(), kMainMenuSimpleScene) << "not before the animation ends";
    h.RunFor(0.25);
    EXPECT_EQ(Active(), "LevelSelection");
  }
}

TEST_F(MainMenuManagerTest, SwitchesChangeTheirLookOnly) {
  Launch(kMainMenuSimpleScene);
  // A reference to the menu's four looks: 0 and 1 for sound on and off, 2 and 3 for music, so a
  // first tap must show the odd one.
  const auto& looks = menu()->arrayOfButtonMeshes;
  Tap("ButtonSound");
  EXPECT_EQ(Shown("ButtonSound"), looks[1]);
  EXPECT_FALSE(menu()->soundOn);
  Tap("ButtonSound");
  EXPECT_EQ(Shown("ButtonSound"), looks[0]);
  EXPECT_TRUE(menu()->soundOn);
  Tap("ButtonMusic");
  EXPECT_EQ(Shown("ButtonMusic"), looks[3]);
  Tap("ButtonMusic");
  EXPECT_EQ(Shown("ButtonMusic"), looks[2]);
  EXPECT_TRUE(Obj("ButtonMusic")->GetComponent<engine::Animation>()->isPlaying()) << "on again: it pulses";
  EXPECT_TRUE(PlaySounds::soundOn && PlaySounds::musicOn);
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn"), 1);
}

}  // namespace
}  // namespace game::runner::menus
