// The level's buttons and panels, shown or still hidden, change their words
// with the language, as the hub's settings change it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"

namespace game::sidegames::platformer::screens {
namespace {

using frame::LanguageManager;

// Under the HUD, hidden or not.
std::string Words(const char* path) {
  // Looked up anew on each call; a missing HUD, object or text yields a "(missing ...)" string, so
  // the failed comparison names the path.
  engine::GameObject* hud = engine::GameObject::Find("HUD");
  engine::Transform* o = hud ? hud->transform()->Find(path) : nullptr;
  auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
  return t ? t->text() : "(missing " + std::string(path) + ")";
}

// Builds the scene in one language, then switches twice, comparing labels at four paths after each
// switch.
TEST(KnightHud, ButtonsAndPanelsFollowTheLanguage) {
  const std::string kept = LanguageManager::chosenLanguage;
  // Set before the scene is built, so the labels start in English and the first case, Chinese, is
  // a real change.
  LanguageManager::chosenLanguage = "_en";
  testing::KnightGameScene s(0);
  struct Case {
    const char* language;
    const char* attack;
    const char* pausedTitle;
    const char* resume;
    const char* continueOver;
  };
  for (Case c : {Case{"_ch", "攻击", "已暂停", "继续", "继续游戏"},
                 Case{"_en", "Attack", "Paused", "Resume", "Continue"}}) {
    LanguageManager::chosenLanguage = c.language;
    // Assigning chosenLanguage changes no label by itself; the labels set their words again when
    // this event runs.
    LanguageManager::LanguageChanged.Invoke();
    EXPECT_EQ(Words("ButtonAttack/Text"), c.attack);
    EXPECT_EQ(Words("PausePanel/Title"), c.pausedTitle) << "a hidden panel too";
    EXPECT_EQ(Words("PausePanel/Resume/Text"), c.resume);
    EXPECT_EQ(Words("GameOverPanel/Continue/Text"), c.continueOver);
  }
  // The language is static and outlives this test, so the earlier choice is put back for the tests
  // after it.
  LanguageManager::chosenLanguage = kept;
}

}  // namespace
}  // namespace game::sidegames::platformer::screens
