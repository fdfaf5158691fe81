#pragma once
// The record of one runner world: the stars of each level, the world's star
// requirement and running star totals. Recorded stars only ever rise.
//
//   Set world(20);  world.SetSetID("1");
//   world.SetStarOnStage(3, 2);             // level 4 earned two stars
//   if (world.IsLvlUnlocked(3)) Show(world.GetStarOnStage(3));
#include <optional>
#include <string>
#include <vector>

namespace game::frame {

class Set {
 public:
  static constexpr int kNotRecorded = -42;

  Set() = default;
  explicit Set(int numberOfStages);

  // kNotRecorded for a level outside the record or a record without stars.
  int GetStarOnStage(int lvl) const;
  // Recorded stars >= 0. A level outside the record logs "ERROR!" and is locked.
  bool IsLvlUnlocked(int lvl) const;
  // Keeps the higher of the recorded and the given stars, and moves this
  // record's and the store's star totals by the difference.
  void SetStarOnStage(int lvl, int starN);

  int totalStarsInStage = 0;
  int currentStarsInStage = 0;
  int currentStarsInStageNEW = 0;
  int starRequirement = 0;
  std::string setID = "NoTNamed";
  int stagesOnSet = 0;
  std::optional<std::vector<int>> starsPerStage;  // none until created

  int TotalStarsInStage() const { return totalStarsInStage; }
  void SetTotalStarsInStage(int v) { totalStarsInStage = v; }
  int CurrentStarsInStage() const { return currentStarsInStage; }
  void SetCurrentStarsInStage(int v) { currentStarsInStage = v; }
  int CurrentStarsInStageNEW() const { return currentStarsInStageNEW; }
  void SetCurrentStarsInStageNEW(int v) { currentStarsInStageNEW = v; }
  int StarRequirement() const { return starRequirement; }
  void SetStarRequirement(int v) { starRequirement = v; }
  const std::string& SetID() const { return setID; }
  void SetSetID(std::string v) { setID = std::move(v); }
  int StagesOnSet() const { return stagesOnSet; }
  void SetStagesOnSet(int v) { stagesOnSet = v; }
};

}  // namespace game::frame
