// The promotion screen: the back key goes on to the next runner level (twenty
// stages a world), and its buttons answer presses without leaving.
#include "game/runner/endscene/ScenaReklama.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/run/RunScenes.h"
#include "game/runner/testing/OldScreenFixture.h"

namespace game::runner::endscene {
namespace {

using frame::StagesParser;

// Calls the static function without a scene and states the expected indexes relative to the first
// world's scene.
TEST(ScenaReklamaLevels, TheNextLevelFollowsTwentyStagesAWorld) {
  struct Case {
    int set, stage, index;
  };
  const int first = run::kFirstWorldLevelIndex;
  // Stage 19 is a world's last, so the index moves up by one there; the -1 cases are the end of
  // the last world and values just outside the ranges.
  for (const Case& c : {Case{0, 0, first}, Case{0, 3, first}, Case{0, 19, first + 1},
                        Case{1, 0, first + 1}, Case{4, 19, first + 5}, Case{5, 18, first + 5},
                        Case{5, 19, -1}, Case{-1, 0, -1}, Case{0, 20, -1}, Case{6, 0, -1}}) {
    EXPECT_EQ(ScenaReklama::NextLevelIndex(c.set, c.stage), c.index) << c.set << "/" << c.stage;
  }
}

class ScenaReklamaTest : public testing::OldScreenFixture {};

TEST_F(ScenaReklamaTest, TheBackKeyOpensTheNextLevelOfTheWorld) {
  // World 1 stage 0 is global level 20, so the next is 21: still world 1, now stage 1, and 22 when
  // counted from 1.
  StagesParser::currSetIndex = 1;
  StagesParser::currStageIndex = 0;
  Launch(kPromotionScene);
  EXPECT_EQ(Obj("IncorrectMail"), nullptr);
  input.BackKey();
  // GoOn loads asynchronously, so steps must pass before the active scene is read.
  h.Step(2);
  EXPECT_EQ(Active(), "_Level 2 Savanna");
  EXPECT_EQ(StagesParser::currSetIndex, 1);
  EXPECT_EQ(StagesParser::currStageIndex, 1);
  EXPECT_EQ(StagesParser::currentLevel, 22);
}

// 2 * 20 + 19 + 1 = 60, which splits into world 3, stage 0.
TEST_F(ScenaReklamaTest, AfterTheLastStageOfAWorldTheNextWorldBegins) {
  StagesParser::currSetIndex = 2;
  StagesParser::currStageIndex = 19;
  Launch(kPromotionScene);
  input.BackKey();
  h.Step(2);
  EXPECT_EQ(Active(), "_Level 4 Temple");
  EXPECT_EQ(StagesParser::currSetIndex, 3);
  EXPECT_EQ(StagesParser::currStageIndex, 0);
}

// 5 * 20 + 19 + 1 = 120 is past the last level. The logged message counts from 1, so indexes 5 and
// 19 appear as 6 and 20.
TEST_F(ScenaReklamaTest, AfterTheVeryLastLevelTheHubOpens) {
  StagesParser::currSetIndex = 5;
  StagesParser::currStageIndex = 19;
  Launch(kPromotionScene);
  input.BackKey();
  h.Step(2);
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_TRUE(h.LogContains("[ScenaReklama] no runner level after world 6 stage 20"));
}

TEST_F(ScenaReklamaTest, OnlyTheBackKeyLeavesTheScreen) {
  Launch(kPromotionScene);
  for (const char* button : {"Button_Continue", "Button_Subscribe"}) {
    SCOPED_TRACE(button);
    const float scale = Obj(button)->transform()->localScale().x;
    PressOn(button);
    EXPECT_FLOAT_EQ(Obj(button)->transform()->localScale().x, scale * 0.8f);
    ReleaseOn(button);
    EXPECT_FLOAT_EQ(Obj(button)->transform()->localScale().x, scale);
    // As many steps as a load needs in the tests above, so a load started by the button would
    // show.
    h.Step(2);
    EXPECT_EQ(Active(), kPromotionScene);
  }
  // Only the loop's second button can have opened it.
  EXPECT_TRUE(engine::TouchScreenKeyboard::visible()) << "subscribe asks for the address";
}

}  // namespace
}  // namespace game::runner::endscene
