/*
 * Runs the recorder against a real preference store in a test scene and checks both the stored
 * strings and the StagesParser statics it leaves. Most cases save a level list, launch a scene
 * holding Manage and the recorder, and send the result in as the game object's GoBack message. The
 * statics outlive a single case, so tests set the ones they depend on. Two further tests cover the
 * star record of a single Set, and the last one cuts the recording at its commits.
 */
#include "game/runner/run/SetRandomStarsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/KillAtCommit.h"
#include "game/frame/testing/StoreFixture.h"
#include "game/runner/run/Manage.h"

namespace game::runner::run {
namespace {

using engine::PlayerPrefs;
using frame::Set;
using frame::StagesParser;
using S = StagesParser;

// Keeps the game object of the running scene between StartRun, which builds it, and Finish, which
// reports a result to it.
class LevelResultTest : public frame::testing::StoreFixture {
 protected:
  // A loaded store with `stars` saved, then a run scene's "_GameManager"
  // started for world `set`, level `stage`.
  void StartRun(const std::vector<int>& stars, int set, int stage) {
    // The list is saved before the launch so that the store loads it.
    PlayerPrefs::SetString("AllLevels", Levels(stars));
    PlayerPrefs::Save();
    Launch([set, stage] {
      // World and stage are set before the recorder is added, since its Start copies them.
      S::currSetIndex = set;
      S::currStageIndex = stage;
      engine::GameObject* gm = engine::GameObject::Create("_GameManager");
      gm->AddComponent<Manage>();
      gm->AddComponent<SetRandomStarsManager>();
    });
    h_.Step();
    gameManager_ = engine::GameObject::Find("_GameManager");
  }
  void Finish(int stars, int points) {
    gameManager_->GetComponent<Manage>()->starsGained = stars;
    Manage::points = points;
    // Sending the message by name also exercises the entry made in DeclareMethods, and the
    // overload without arguments then reads the stars from the Manage instance and the points from
    // its static.
    gameManager_->SendMessage("GoBack");
  }
  // Reads the stored string rather than StagesParser::allLevels, so a change that was never
  // written out fails the test. A missing entry throws from at().
  static std::string Stored(int index) {
    return engine::Strings::Split(PlayerPrefs::GetString("AllLevels"), '_').at(index);
  }

  engine::GameObject* gameManager_ = nullptr;
};

TEST_F(LevelResultTest, ResultsOfNormalLevels) {
  struct Case {
    const char* name;
    std::vector<int> saved;  // stars of levels 1.. (points 100 per star)
    int set, stage, stars, points;
    std::string entry, next;  // the played entry and the one after it, as stored
    int opened;               // zadnjiOtkljucanNivo
  };
  // Saved points are 100 per star, so {3, 0} starts level 1 at 300: 250 is below that and 400
  // above. In the last row 300 only equals the stored score, so the entry stays as it is and the
  // branch for an existing win opens level 2.
  const std::vector<Case> cases = {
      {"first win opens the next level", {0}, 0, 0, 2, 900, "1#2#900", "2#0#0", 2},
      {"fewer points record nothing", {3, 0}, 0, 0, 1, 250, "1#3#300", "2#0#0", 0},
      {"more points, fewer stars replace the stars", {3, 0}, 0, 0, 1, 400, "1#1#400", "2#0#0", 0},
      {"level 20 opens nothing in the next world", std::vector<int>(20, 1), 0, 19, 3, 500,
       "20#3#500", "21#-1#0", 0},
      // Left by an older build cut between its two saves of one win.
      {"a recorded win with its next level shut opens it", {3}, 0, 0, 3, 300, "1#3#300",
       "2#0#0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zero is no level number the recorder writes here, so a case expecting 0 proves that
    // OpenNextLevel returned early.
    S::zadnjiOtkljucanNivo = 0;
    S::maxLevel = 1;
    engine::testing::Harness h;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("AllLevels", Levels(c.saved));
    PlayerPrefs::Save();
    const int set = c.set, stage = c.stage;
    h.RegisterScene("Run", 0, [set, stage](engine::Scene&) {
      engine::GameObject::Create("Store")->AddComponent<StagesParser>();
      S::currSetIndex = set;
      S::currStageIndex = stage;
      engine::GameObject* gm = engine::GameObject::Create("_GameManager");
      gm->AddComponent<Manage>();
      gm->AddComponent<SetRandomStarsManager>();
    });
    h.Launch();
    h.Step(2);
    gameManager_ = engine::GameObject::Find("_GameManager");
    Finish(c.stars, c.points);

    const int i = 20 * c.set + c.stage;
    EXPECT_EQ(Stored(i), c.entry);
    // For the level 20 case this is index 20, the first level of the second world, which must
    // still be locked.
    EXPECT_EQ(Stored(i + 1), c.next);
    EXPECT_EQ(S::zadnjiOtkljucanNivo, c.opened);
    EXPECT_EQ(PlayerPrefs::GetInt("TrenutniNivoNaOstrvu" + std::to_string(c.set)), c.stage + 1);
    // The default of -1 keeps a key that was never written from passing as a total of zero stars.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStars", -1), S::currentStarsNEW);
    EXPECT_TRUE(S::HasSaved());
    // The saved mark is static, so leaving it set would let the next case pass its HasSaved check
    // without saving.
    S::ClearSaved();
  }
}

TEST_F(LevelResultTest, EnoughStarsAndAStarOnLevelTwentyUnlockTheNextWorld) {
  StartRun(std::vector<int>(19, 2), 0, 19);  // 38 stars so far, level 20 open
  S::lastUnlockedWorldIndex = 0;
  Finish(2, 400);  // 40 stars: tier 1 asks 40 for world 2
  EXPECT_TRUE(S::unlockedWorlds[1]);
  EXPECT_TRUE(S::openedButNotPlayed[1]);
  EXPECT_TRUE(S::isJustOpened);
  EXPECT_EQ(S::lastUnlockedWorldIndex, 1);
  EXPECT_EQ(Stored(20), "21#0#0");
  EXPECT_EQ(S::StarsPoNivoima[20], 0);
  // Start lowered the flag, and the path that unlocks a world never raises it.
  EXPECT_FALSE(S::NemaRequiredStars_VratiULevele);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentStars"), 40);
}

TEST_F(LevelResultTest, AWorldAlreadyOpenSendsThePlayerBackToTheLevels) {
  std::vector<int> stars(20, 3);
  stars.push_back(0);  // world 2 already open
  StartRun(stars, 1, 0);
  ASSERT_TRUE(S::unlockedWorlds[1]);
  // Moving the index back to 0 makes the recorder consider world 2 again. Level 20 is won and the
  // stars come to 63, so only the world being open already can stop the unlock.
  S::lastUnlockedWorldIndex = 0;
  Finish(3, 900);
  EXPECT_TRUE(S::NemaRequiredStars_VratiULevele);
  EXPECT_FALSE(S::isJustOpened);
}

TEST_F(LevelResultTest, LastLevelOfTheLastWorldRecordsButOpensNothing) {
  std::vector<int> stars(119, 3);
  stars.push_back(0);
  StartRun(stars, 5, 19);
  // With the last world as the latest unlocked, the next index is 6, which equals kWorlds, so
  // there is nothing to open and the flag to return is raised.
  S::lastUnlockedWorldIndex = 5;
  Finish(3, 900);
  EXPECT_EQ(Stored(119), "120#3#900");
  EXPECT_EQ(S::zadnjiOtkljucanNivo, 0);
  EXPECT_FALSE(S::isJustOpened);
  EXPECT_TRUE(S::NemaRequiredStars_VratiULevele);
  EXPECT_TRUE(S::HasSaved());
}

TEST_F(LevelResultTest, BonusLevelMarksItsFlagOnly) {
  StartRun({1}, 1, 0);
  S::bonusLevel = true;
  S::bonusID = 3;
  // Kept to show that a bonus result leaves the normal level list untouched. The three stars and
  // 5000 points are not used on that path.
  const std::string levels = PlayerPrefs::GetString("AllLevels");
  Finish(3, 5000);
  EXPECT_EQ(PlayerPrefs::GetString("BonusLevel"),
            "-1#-1#-1#-1_-1#-1#1#-1_-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1");
  EXPECT_EQ(S::bonusLevels, PlayerPrefs::GetString("BonusLevel"));
  EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), levels);
  EXPECT_EQ(S::ServerUpdate, 1);
  EXPECT_TRUE(S::HasSaved());
}

TEST_F(LevelResultTest, RunManagerWaitsForTheSave) {
  StartRun({0}, 0, 0);
  auto* manage = gameManager_->GetComponent<Manage>();
  manage->StartRoutine("WaitForSave");
  // The routine runs for a few frames with no save to find, so the later steps test a manager that
  // is already waiting.
  h_.Step(3);
  Finish(1, 100);
  EXPECT_TRUE(S::HasSaved());
  h_.Step();
  EXPECT_FALSE(S::HasSaved()) << "the waiting manager took the save";
}

// The static total starts at 10. Two stars make it 12, the lower value 1 is ignored, and raising
// the level to three adds only the difference, giving 13. Recording -1 on another level is kept
// but subtracts nothing, and index 20 lies outside a set of 20.
TEST(SetTest, StarsOnlyRiseAndMoveBothTotals) {
  S::currentStars = 10;
  Set world(20);
  world.SetStarOnStage(3, 2);
  EXPECT_EQ(world.GetStarOnStage(3), 2);
  EXPECT_EQ(world.currentStarsInStage, 2);
  world.SetStarOnStage(3, 1);
  EXPECT_EQ(world.GetStarOnStage(3), 2);
  world.SetStarOnStage(3, 3);
  EXPECT_EQ(world.currentStarsInStage, 3);
  EXPECT_EQ(S::currentStars, 13);
  world.SetStarOnStage(0, -1);
  EXPECT_EQ(world.GetStarOnStage(0), -1);
  EXPECT_EQ(world.currentStarsInStage, 3);
  world.SetStarOnStage(20, 3);  // past the end
  EXPECT_EQ(world.GetStarOnStage(20), Set::kNotRecorded);
  EXPECT_EQ(S::currentStars, 13);
}

// Zero stars means open, so level index 1 answers true. An index with no record, one outside the
// range, and a default-built Set all answer locked.
TEST(SetTest, LockQueriesOutsideTheRecordAnswerLocked) {
  engine::testing::Harness h;
  Set world(20);
  world.SetStarOnStage(1, 0);
  EXPECT_TRUE(world.IsLvlUnlocked(1));
  EXPECT_FALSE(world.IsLvlUnlocked(2));
  EXPECT_FALSE(world.IsLvlUnlocked(20));
  EXPECT_FALSE(world.IsLvlUnlocked(-1));
  EXPECT_FALSE(Set().IsLvlUnlocked(0));
  EXPECT_TRUE(h.LogContains("ERROR!", engine::LogLevel::Error));
}

// A run's win killed at each commit boundary of its recording: the stars
// and the level they open are on the device together, or neither is.
TEST_F(LevelResultTest, AKillAtAnyCommitOfAWinLeavesTheResultAndItsUnlockOrNeither) {
  using frame::testing::KillAtCommit;
  StartRun({0}, 0, 0);
  auto onDevice = [this] {
    // A second store opened on the same folder sees what reached the disk, not the values
    // PlayerPrefs holds in memory.
    engine::KeyValueStore stored(data_.path());
    const auto entries = engine::Strings::Split(stored.GetString("AllLevels"), '_');
    return entries.at(0) + " " + entries.at(1) + " | island " +
           std::to_string(stored.GetInt("TrenutniNivoNaOstrvu0", -1)) + " | stars " +
           std::to_string(stored.GetInt("CurrentStars", -1));
  };
  auto reset = [&] {
    // The in-memory entries must go back as well: with 900 points still held there, the same win
    // would no longer beat the stored score.
    S::allLevels[0] = "1#0#0";
    S::allLevels[1] = "2#-1#0";
    PlayerPrefs::SetString("AllLevels", S::JoinAllLevels());
    PlayerPrefs::DeleteKey("TrenutniNivoNaOstrvu0");
    PlayerPrefs::DeleteKey("CurrentStars");
    PlayerPrefs::Save();
    return onDevice();
  };
  auto win = [this] { Finish(2, 900); };
  const std::string none = reset();
  // This run goes through uncut: it yields the number of commits to try and leaves the complete
  // result that the cut runs are compared with.
  const int commits = KillAtCommit::Run(0, win);
  const std::string all = onDevice();
  EXPECT_EQ(all, "1#2#900 2#0#0 | island 1 | stars 2");
  // This win calls Save four times: for the result, the opened level, the level last played and
  // the star total. One commit shows that the batch in GoBack gathers them.
  EXPECT_EQ(commits, 1);
  for (int k = 1; k <= commits; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(reset(), none);
    KillAtCommit::Run(k, win);
    const std::string found = onDevice();
    // A mixture, such as the stars of level 1 with level 2 still locked, matches neither string
    // and fails.
    EXPECT_TRUE(found == none || found == all) << found;
  }
}

}  // namespace
}  // namespace game::runner::run
