// The closing scene: the door over it, its texts, the particles, the music,
// and the ways back to the hub.
#include "game/runner/endscene/LastScene.h"

#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/render/TextMesh.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/runner/testing/OldScreenFixture.h"

namespace game::runner::endscene {
namespace {

using frame::LanguageManager;
using frame::PlaySounds;
using ::testing::Contains;

class LastSceneTest : public testing::OldScreenFixture {
 protected:
  // The object must be there and active, as the result of Obj is used without a check.
  static std::string Text(const char* name) { return Obj(name)->GetComponent<engine::TextMesh>()->text; }
};

// Checks the 0.75 s particle delay from both sides: still hidden after 0.7 s, shown after 0.8 s,
// and the door gone by 1.3 s.
TEST_F(LastSceneTest, TheDoorOpensFastOverTheBoardAndItsParticlesFollow) {
  Launch(kLastScene, [] {
    // These have to be set before LastScene::Start copies them to the board.
    LanguageManager::Congratulations = "Bravo!";
    LanguageManager::NewLevelsComingSoon = "More soon";
    frame::CreateLoadingOverlay();  // as the loading scene left it
  });
  frame::Loading* overlay = frame::Loading::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->transform()->position(), (engine::Vector3{0, 0, -5}));
  EXPECT_EQ(Text("BoardText_Congratulations"), "Bravo!");
  EXPECT_EQ(Text("BoardText_NewLevelsComingSoon"), "More soon");
  // Obj gives null for a switched-off object, so null here means hidden.
  EXPECT_EQ(Obj("Partikli Finalna scena"), nullptr);
  h.RunFor(0.7);
  EXPECT_EQ(Obj("Partikli Finalna scena"), nullptr);
  h.RunFor(0.1);
  EXPECT_NE(Obj("Partikli Finalna scena"), nullptr);
  h.RunFor(0.5);
  EXPECT_EQ(frame::Loading::Instance(), nullptr) << "the door has left";
  EXPECT_TRUE(Playing(PlaySounds::BackgroundMusic_Gameplay));
}

// Visits the scene twice with the jingle started before each visit; the difference under test is
// musicOn.
TEST_F(LastSceneTest, WithMusicOnTheFailedJingleStopsAndWithMusicOffItPlaysOn) {
  Launch(kLastScene, [] { PlaySounds::Play_Level_Failed_Popup(); });
  EXPECT_FALSE(Playing(PlaySounds::Level_Failed_Popup));
  h.LoadScene("MainScene");
  // Silences what the first visit started, so the last check shows that the second visit starts no
  // music itself.
  PlaySounds::Stop_BackgroundMusic_Gameplay();
  PlaySounds::musicOn = false;
  PlaySounds::Play_Level_Failed_Popup();
  h.LoadScene(kLastScene);
  h.Step();
  EXPECT_TRUE(Playing(PlaySounds::Level_Failed_Popup));
  EXPECT_FALSE(Playing(PlaySounds::BackgroundMusic_Gameplay));
}

TEST_F(LastSceneTest, TheBackButtonStopsTheMusicAndGoesToTheHubFromAPressOnAnotherButton) {
  Launch(kLastScene);
  ASSERT_TRUE(Playing(PlaySounds::BackgroundMusic_Gameplay));
  // This press alone would lead to the keyboard; Release tests for back first.
  PressOn("Button_Subscribe");
  ReleaseOn("Button_Back");
  EXPECT_FALSE(Playing(PlaySounds::BackgroundMusic_Gameplay));
  EXPECT_THAT(TakePlays(), Contains("Button_OpenLevel"));
  EXPECT_FALSE(engine::TouchScreenKeyboard::visible()) << "the release on back decides";
  // The load is only requested by the release, so a step has to pass before the active scene is
  // read.
  h.Step();
  EXPECT_EQ(Active(), "MainScene");
}

// Here the music must survive, since the key's branch in Update never stops it.
TEST_F(LastSceneTest, TheBackKeyGoesToTheHubWithTheMusicPlaying) {
  Launch(kLastScene);
  input.BackKey();
  h.Step();
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_TRUE(Playing(PlaySounds::BackgroundMusic_Gameplay));
}

TEST_F(LastSceneTest, SubscribePressedAndReleasedOnNothingOpensTheKeyboard) {
  Launch(kLastScene);
  // Read before the press, because the checks compare with this scale and with 0.8 of it.
  const engine::Vector3 scale = Obj("Button_Subscribe")->transform()->localScale();
  PressOn("Button_Subscribe");
  EXPECT_FLOAT_EQ(Obj("Button_Subscribe")->transform()->localScale().x, scale.x * 0.8f);
  // A point away from the buttons: for subscribe only the pressed item counts, and the release
  // still restores the scale.
  ReleaseAt(AtWorld(0, 4.7f));
  EXPECT_FLOAT_EQ(Obj("Button_Subscribe")->transform()->localScale().x, scale.x);
  EXPECT_TRUE(engine::TouchScreenKeyboard::visible());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("MailSent")) << "nothing is sent yet";
  // No line end is typed, so the keyboard stays active and CheckAddress appends the underscore.
  input.Type("ab@c");
  EXPECT_EQ(Text("MAIL"), "ab@c_") << "the typed line shows while typing";
}

}  // namespace
}  // namespace game::runner::endscene
