/*
 * Keeps the stars of one world's levels in a vector indexed from 0, and turns away a level outside
 * stagesOnSet before touching it. The two readers also check the vector's own size, because
 * stagesOnSet can be raised after the vector was made, while SetStarOnStage grows it. Raising an
 * entry moves the totals here and in StagesParser together.
 */
#include "game/frame/store/Set.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/frame/store/StagesParser.h"

namespace game::frame {

Set::Set(int numberOfStages)
    : stagesOnSet(numberOfStages),
      starsPerStage(std::vector<int>(std::max(numberOfStages, 0), kNotRecorded)) {}

int Set::GetStarOnStage(int lvl) const {
  if (lvl < 0 || lvl >= stagesOnSet || !starsPerStage ||
      lvl >= static_cast<int>(starsPerStage->size()))
    return kNotRecorded;
  return (*starsPerStage)[lvl];
}

bool Set::IsLvlUnlocked(int lvl) const {
  if (lvl < 0 || lvl >= stagesOnSet || !starsPerStage ||
      lvl >= static_cast<int>(starsPerStage->size())) {
    engine::Log::Error("ERROR!");
    return false;
  }
  return (*starsPerStage)[lvl] >= 0;
}

void Set::SetStarOnStage(int lvl, int starN) {
  if (lvl < 0 || lvl >= stagesOnSet) return;
  if (starN < -1 || starN > 3) {
    engine::Log::Error("[Set] stars out of range for level " + std::to_string(lvl + 1) + ": " +
                       std::to_string(starN));
    return;
  }
  if (!starsPerStage) {
    starsPerStage = std::vector<int>(stagesOnSet, kNotRecorded);
    (*starsPerStage)[lvl] = starN;
    return;
  }
  // A record made before stagesOnSet was raised: grow it with unrecorded levels.
  if (lvl >= static_cast<int>(starsPerStage->size())) starsPerStage->resize(lvl + 1, kNotRecorded);
  int& entry = (*starsPerStage)[lvl];
  if (entry >= starN) return;
  // Both kNotRecorded and -1 count as no stars, so neither may reach the totals: -42 to 2 adds 2,
  // 1 to 3 adds 2, and -42 to -1 changes the entry but adds 0.
  const int drop = std::max(entry, 0);
  const int gain = std::max(starN, 0);
  currentStarsInStage += gain - drop;
  StagesParser::currentStars += gain - drop;
  entry = starN;
}

}  // namespace game::frame
