#include "game/frame/text/Phrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/frame/ui/SceneParts.h"

namespace game::frame {
namespace {

// The shipped table, said both ways.
TEST(Phrases, ATextIsSaidInEitherLanguageFromEitherForm) {
  struct Row {
    const char* text;
    const char* en;
    const char* zh;
  } rows[] = {
      {"谁跑得更快？", "Who runs faster?", "谁跑得更快？"},
      {"Who runs faster?", "Who runs faster?", "谁跑得更快？"},
      {"冰雪岛：比快慢", "Frozen Island: Fast or Slow", "冰雪岛：比快慢"},  // map: activity
      {"Frozen Island: Fast or Slow", "Frozen Island: Fast or Slow", "冰雪岛：比快慢"},
      {"Level 7", "Level 7", "Level 7"},  // not a phrase: as written
      {"a：b", "a：b", "a：b"},           // neither part known
      {"冰雪岛：冰雪岛：比快慢", "Frozen Island: Frozen Island: Fast or Slow", "冰雪岛：冰雪岛：比快慢"},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Phrases::Say(row.text, "_en"), row.en);
    EXPECT_EQ(Phrases::Say(row.text, "_ch"), row.zh);
  }
  // A riddle whose "\n" a screen already made into line breaks keeps them.
  const std::string riddle = Phrases::Say(
      "Ducks swim in a row.\nOne has a duck in front of it,\n"
      "one has a duck behind it.\nHow few ducks can there be?",
      "_ch");
  EXPECT_EQ(riddle.find("\\n"), std::string::npos);
  EXPECT_NE(riddle.find("河里有一排小鸭，\n"), std::string::npos);
  EXPECT_EQ(Phrases::VoiceOf("谁跑得更快？", "_en"), "MathGame/Audio/Guide/guide_19");
  EXPECT_EQ(Phrases::VoiceOf("Who runs faster?", "_ch"), "MathGame/Audio/Guide/zh/guide_19");
  EXPECT_EQ(Phrases::VoiceOf("香蕉岛", "_ch"), "");
}

// The comparison games number their answers ("选第2条最长"): each one the
// games can show has its English.
TEST(Phrases, EveryNumberedComparisonAnswerHasItsEnglish) {
  for (const char* form : {"条最长", "条最短", "个最大", "个最小"})
    for (int n = 1; n <= 5; ++n) {
      const std::string zh = "选第" + std::to_string(n) + form;
      const std::string en = Phrases::Say(zh, "_en");
      SCOPED_TRACE(zh + " -> " + en);
      EXPECT_NE(en.find(std::to_string(n)), std::string::npos);
      EXPECT_TRUE(std::all_of(en.begin(), en.end(), [](char c) { return (c & 0x80) == 0; }));
      EXPECT_EQ(Phrases::Say(en, "_ch"), zh);
    }
}

class TranslatedLabelTest : public ::testing::Test {
 protected:
  TranslatedLabelTest() {
    h.Launch();
    Choose("_en");  // whatever an earlier test chose
  }
  ~TranslatedLabelTest() override {
    LanguageManager::chosenLanguage = "_en";
    LanguageManager::RefreshTexts();
  }
  static void Choose(const char* language) {
    LanguageManager::chosenLanguage = language;
    LanguageManager::RefreshTexts();
  }
  engine::testing::Harness h;
};

TEST_F(TranslatedLabelTest, LabelsFollowEveryLanguageChangeWhateverTheyShow) {
  auto* built = Label("Built", nullptr, {}, "Locked", 0.3f, 1);
  auto* login = Label("Login", nullptr, {}, "Log in", 0.3f, 1);
  TranslatedLabel::Follow(login, &LanguageManager::LogIn);
  auto* stars = Label("Stars", nullptr, {}, "", 0.3f, 1);
  TranslatedLabel::Follow(stars, "比快慢", "3 ");
  auto* screen = Label("Screen", nullptr, {}, "12", 0.3f, 1);
  auto* ui = engine::GameObject::Create("Guide");
  ui->AddComponent<engine::ui::Text>()->SetText("请选择最大的一个");
  TranslatedLabel::Follow(ui);
  auto text = [](engine::GameObject* obj) { return obj->GetComponent<engine::TextMesh>()->text; };
  EXPECT_EQ(text(built), "Locked");
  EXPECT_EQ(text(login), "Log In");
  EXPECT_EQ(ui->GetComponent<engine::ui::Text>()->text(), "Pick the biggest one.");

  Choose("_ch");
  EXPECT_EQ(text(built), "已锁定");
  EXPECT_EQ(text(login), "登录");
  EXPECT_EQ(text(stars), "3 比快慢");
  EXPECT_EQ(text(screen), "12");
  EXPECT_EQ(ui->GetComponent<engine::ui::Text>()->text(), "请选择最大的一个");

  // A phrase a screen writes later follows the next change too.
  screen->GetComponent<engine::TextMesh>()->text = "Coming Soon";
  Choose("_en");
  EXPECT_EQ(text(built), "Locked");
  EXPECT_EQ(text(login), "Log In");
  EXPECT_EQ(text(stars), "3 Fast or Slow");
  Choose("_ch");
  EXPECT_EQ(text(screen), "敬请期待");

  // Written while a language holds, it is said in it by the end of the frame.
  screen->GetComponent<engine::TextMesh>()->text = "Locked";
  ui->GetComponent<engine::ui::Text>()->SetText("Pick the biggest one.");
  h.Step();
  EXPECT_EQ(text(screen), "已锁定");
  EXPECT_EQ(ui->GetComponent<engine::ui::Text>()->text(), "请选择最大的一个");

  // A destroyed label is no longer told.
  engine::Destroy(built);
  h.Step();
  Choose("_en");
  EXPECT_EQ(text(login), "Log In");
}

}  // namespace
}  // namespace game::frame
