// The knowledge objects in the real knight levels, drawn offscreen: the
// scripted knight walks into the second level's answer planks and the
// fourth level's chest. With KNOWLEDGE_SCREENSHOT set to a folder the two
// frames are saved there as zone.png and chest.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"
#include "game/stories/knowledge/KnowledgeLevelObjects.h"
#include "game/stories/knowledge/KnowledgePlatformZone.h"
#include "game/stories/knowledge/KnowledgeShooter.h"
#include "game/stories/quiz/QuizUIController.h"

namespace ViveradovUdiri {
namespace {

namespace platformer = game::sidegames::platformer;

struct KnowledgeLevel {
  explicit KnowledgeLevel(int level) : s(level, RegisterKnowledgeLevelObjects) {}
  ~KnowledgeLevel() {
    platformer::KnightExtensions::addShooter = nullptr;
    platformer::KnightExtensions::buildGameScene = nullptr;
  }
  // The scripted run up to x, then a few frames more.
  bool RunTo(float x) {
    return s.h.RunUntil([&] {
      s.Play();
      return s.knight()->transform()->position().x > x;
    }, 20);
  }
  void Save(engine::SdlFrontEnd& frontEnd, const char* name) {
    frontEnd.Present();
    if (const char* dir = std::getenv("KNOWLEDGE_SCREENSHOT"))
      EXPECT_TRUE(frontEnd.SaveScreenshot(std::string(dir) + "/" + name));
  }
  platformer::testing::KnightGameScene s;
};

TEST(KnowledgeLevelPicture, TheSecondLevelAsksOnItsPlanksAndTheFourthLevelsChestOnThePanel) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  engine::Screen::SetResolution(1280, 720);
  {
    KnowledgeLevel l(1);
    if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    EXPECT_NE(dynamic_cast<Combat::KnowledgeShooter*>(
                  l.s.knight()->GetComponent<engine::platformer::CharacterShoot>()),
              nullptr);
    auto* zone = engine::FindObjectOfType<Platforming::KnowledgePlatformZone>();
    ASSERT_NE(zone, nullptr) << "placed from the map";
    ASSERT_TRUE(l.RunTo(zone->transform()->position().x + 1));
    EXPECT_TRUE(zone->puzzleActive);
    l.s.h.Step(5);
    l.Save(frontEnd, "zone.png");
  }
  {
    KnowledgeLevel l(3);
    auto* panel = engine::FindObjectOfType<UI::QuizUIController>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(l.s.h.RunUntil([&] {
      l.s.Play();
      return panel->isAnswering();
    }, 20)) << "the chest asks on the panel";
    EXPECT_NEAR(l.s.knight()->transform()->position().x, 10.5f, 1.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    l.s.h.Step(5);
    l.Save(frontEnd, "chest.png");
  }
}

}  // namespace
}  // namespace ViveradovUdiri
