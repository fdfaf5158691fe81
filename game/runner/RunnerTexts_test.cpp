// The runner's screens say their texts in the chosen language and follow a
// change of it: the menus, the end scenes and a level's popups.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextMesh.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/runner/testing/OldScreenFixture.h"

namespace game::runner {
namespace {

using frame::LanguageManager;

class RunnerTexts : public testing::OldScreenFixture {
 protected:
  // The chosen language is static and outlives the fixture, so a test that ended in Chinese would
  // hand it to the next one.
  ~RunnerTexts() override {
    LanguageManager::chosenLanguage = "_en";
    LanguageManager::RefreshTexts();
  }
  // As the hub's language flag does.
  void Choose(const char* language) {
    // The language has to be set before the refresh that reads it; the two frames then let the
    // labels settle.
    LanguageManager::chosenLanguage = language;
    LanguageManager::RefreshTexts();
    h.Step(2);
  }
  static std::string Text(const std::string& path) {
    engine::GameObject* obj = Obj(path);
    auto* label = obj ? obj->GetComponent<engine::TextMesh>() : nullptr;
    return label ? label->text : "<none>";
  }
};

struct Shown {
  const char* path;
  const char* english;
  const char* chinese;
};

// The reader is passed in because Text is a protected member of the fixture, out of reach of this
// free function.
void ExpectEach(const std::vector<Shown>& labels, bool chinese,
                const std::function<std::string(const std::string&)>& text) {
  for (const Shown& s : labels) EXPECT_EQ(text(s.path), chinese ? s.chinese : s.english) << s.path;
}

TEST_F(RunnerTexts, EveryScreenSwitchesBothWays) {
  const std::string level = "_GameManager/";
  const std::string pause = level + "PAUSE HOLDER/AnimationHolderGlavni/AnimationHolder/PAUSE PopUp/";
  const std::string video =
      level + "WATCH VIDEO HOLDER/AnimationHolderGlavni/AnimationHolder/WATCH VIDEO Popup/";
  // These are named strings because Shown keeps only the pointers from c_str(), which must stay
  // valid until the last screen is checked.
  const std::string pauseText = pause + "PauseText", yes = video + "WatchButtonYES/Text",
                    start = level + "GO screen/GO screen Text";
  const struct {
    const char* scene;
    std::vector<Shown> labels;
  } screens[] = {
      {"MainMenuFull",
       {{"PlayText", "PLAY", "开始"}, {"HolderLeaderboardMove/Title", "Leaderboard", "排行榜"}}},
      {"MainMenuSimple",
       {{"Main Campaign/Text", "Campaign", "闯关模式"}, {"Main More Apps/Text", "More Games", "更多游戏"}}},
      {"LastScene",
       {{"EndBoard/BoardText_Congratulations", "Congratulations!", "恭喜你！"},
        {"Button_Subscribe/Text", "Subscribe", "订阅"}}},
      {"ScenaReklama",
       {{"Board/Title", "Want to hear about new levels?", "想知道新关卡的消息吗？"},
        {"Button_Continue/Text", "Continue", "继续"}}},
      {"_Level 1 Banana",
       {{pauseText.c_str(), "Pause", "暂停"},
        {yes.c_str(), "Yes", "是"},
        {start.c_str(), "Tap Screen To Start!\nLevel 1", "点击屏幕开始！\n关卡 1"}}},
  };
  Launch("Boot");
  frame::StagesParser::currStageIndex = 0;  // the first level: "Level 1"
  frame::StagesParser::bonusLevel = false;
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.scene);
    // English is chosen before the scene loads, so the first check covers texts set on loading.
    // The two later ones cover changes in place, and the way back catches a label that can only
    // leave English.
    Choose("_en");
    h.LoadScene(screen.scene);
    h.RunFor(0.5);
    ExpectEach(screen.labels, false, Text);
    Choose("_ch");
    ExpectEach(screen.labels, true, Text);
    Choose("_en");
    ExpectEach(screen.labels, false, Text);
  }
}

}  // namespace
}  // namespace game::runner
