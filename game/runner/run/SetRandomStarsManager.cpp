/*
 * Turns the outcome of a finished run into the level list and world state held in StagesParser,
 * and stores them in PlayerPrefs. GoBack branches to the bonus flags or to the normal level
 * record, and a normal record ends with the check that may open the next world. The helpers change
 * the in-memory list first and then write it out whole, so each later step sees the earlier ones.
 * Start copies the chosen world and stage, so both must be set before the component starts.
 */
#include "game/runner/run/SetRandomStarsManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/TextTokens.h"

namespace game::runner::run {
namespace {

using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;
using frame::TextTokens;
using frame::StagesParser;
using S = StagesParser;
using Keys = PlayerPrefsKeys;

// An entry that cannot be parsed gives -1, the same answer as a locked level, so callers treat
// both as shut.
int StarsOf(int index) {
  std::optional<S::LevelEntry> e = S::ParseLevelEntry(S::allLevels[index]);
  return e ? e->stars : -1;
}

void WriteAllLevels() {
  PlayerPrefs::SetString(Keys::ALL_LEVELS, S::JoinAllLevels());
  PlayerPrefs::Save();
}

}  // namespace

void SetRandomStarsManager::DeclareMethods(engine::MethodTable& t) {
  t.Add("GoBack", static_cast<void (SetRandomStarsManager::*)()>(&SetRandomStarsManager::GoBack));
}

void SetRandomStarsManager::Start() {
  currSet = S::currSetIndex;
  currStage = S::currStageIndex;
  // UnlockNextWorld only ever raises this flag, so it has to be lowered before each run.
  S::NemaRequiredStars_VratiULevele = false;
  gameManager = GetComponent<Manage>();
}

void SetRandomStarsManager::GoBack() {
  if (!gameManager) gameManager = GetComponent<Manage>();
  if (!gameManager) {
    prevoiousSetIndex = S::currSetIndex;
    engine::Log::Error("[SetRandomStarsManager] no run manager beside the recorder");
    // The mark is set even though nothing was recorded, because a run manager waiting for the save
    // goes on only once it sees it.
    S::MarkSaved();
    return;
  }
  GoBack(gameManager->starsGained, Manage::points);
}

void SetRandomStarsManager::GoBack(int stars, int points) {
  prevoiousSetIndex = S::currSetIndex;
  // The result, the level it opens, the current level and the world unlock
  // are one commit: a kill never keeps the stars without the unlock.
  engine::KeyValueStore::Batch oneCommit(PlayerPrefs::Store());
  // The batch lives to the end of this function, so the Save calls inside both branches join it
  // instead of committing one by one.
  if (S::bonusLevel)
    RecordBonusLevel();
  else
    RecordLevel(stars, points);
  S::MarkSaved();
}

void SetRandomStarsManager::RecordBonusLevel() {
  // Worlds are separated by '_' and the four flags of a world by '#'. World index 1 with bonusID 3
  // changes the third flag of the second group, giving "-1#-1#1#-1".
  std::vector<std::string> groups =
      engine::Strings::Split(PlayerPrefs::GetString(Keys::BONUS_LEVEL), '_');
  const int world = S::currSetIndex;
  const int flag = S::bonusID - 1;
  if (world < 0 || world >= S::kWorlds || flag < 0 || flag >= 4) {
    engine::Log::Error("[SetRandomStarsManager] no bonus level " + std::to_string(S::bonusID) +
                       " in world " + std::to_string(world + 1));
    return;
  }
  // A short value grows locked groups and flags rather than losing the result.
  if (static_cast<int>(groups.size()) <= world) groups.resize(world + 1, "-1#-1#-1#-1");
  std::vector<std::string> flags = engine::Strings::Split(groups[world], '#');
  if (static_cast<int>(flags.size()) <= flag) flags.resize(flag + 1, "-1");
  flags[flag] = "1";
  groups[world] = TextTokens::Join(flags, "#");
  const std::string value = TextTokens::Join(groups, "_");
  PlayerPrefs::SetString(Keys::BONUS_LEVEL, value);
  PlayerPrefs::Save();
  S::bonusLevels = value;
  S::ServerUpdate = 1;
}

void SetRandomStarsManager::RecordLevel(int stars, int points) {
  // The flat index counts from 0 while the number stored in the entry counts from 1: world 1,
  // stage 0 is index 20 and is written as "21#...".
  const int i = currStage + S::kLevelsPerWorld * currSet;
  if (i < 0 || i >= S::kLevels) {
    engine::Log::Error("[SetRandomStarsManager] no level " + std::to_string(i + 1));
    return;
  }
  std::optional<S::LevelEntry> stored = S::ParseLevelEntry(S::allLevels[i]);
  const int storedPoints = stored ? stored->points : 0;
  const bool lastOfAll = S::currSetIndex == S::kWorlds - 1 && S::currStageIndex == 19;
  // Points alone decide, and a tie records nothing. 400 points with one star replace a stored 300
  // with three stars, so the star count can fall.
  if (points > storedPoints) {
    S::allLevels[i] = std::to_string(i + 1) + "#" + std::to_string(stars) + "#" + std::to_string(points);
    WriteAllLevels();
    if (!lastOfAll) {
      OpenNextLevel(i);
      S::maxLevel = std::max(S::maxLevel, i + 1);
    }
  } else if (!lastOfAll && stored && stored->points > 0 && stars > 0) {
    // A win already recorded whose next level is still shut (an older build
    // saved the two apart and was cut between them): winning again opens it.
    OpenNextLevel(i);
  }
  // The level last played is stored even when the score did not beat the old one.
  if (S::currSetIndex >= 0 && S::currSetIndex < S::kWorlds) {
    S::trenutniNivoNaOstrvu[S::currSetIndex] = S::currStageIndex + 1;
    PlayerPrefs::SetInt(Keys::GetTrenutniNivoNaOstrvuKey(S::currSetIndex), S::currStageIndex + 1);
    PlayerPrefs::Save();
  }
  UnlockNextWorld();
}

void SetRandomStarsManager::OpenNextLevel(int i) {
  // Stage 19 ends a world, and the first level beyond it is opened by UnlockNextWorld instead.
  // Testing the stage first also keeps i + 1 inside the list. The star check stops a level already
  // open or won from being reset to "#0#0".
  if (currStage > 18 || StarsOf(i + 1) != -1) return;
  S::allLevels[i + 1] = std::to_string(i + 2) + "#0#0";
  WriteAllLevels();
  // Counted from 1 within the world: winning stage 0 gives 2.
  S::zadnjiOtkljucanNivo = currStage + 2;
}

void SetRandomStarsManager::UnlockNextWorld() {
  // Clamping keeps the entry index in range: world 0 looks at entry 19, world 5 at entry 119.
  const int L = std::clamp(S::lastUnlockedWorldIndex, 0, S::kWorlds - 1);
  const int lastEntry = S::kLevelsPerWorld * L + 19;
  engine::Log::Info("ISPRED USLOV ZA NIVO: " + S::allLevels[lastEntry]);
  if (StarsOf(lastEntry) > 0) uslovNivo = true;
  // The recount has to follow RecordLevel's change to the list, so that the win just recorded
  // counts towards the requirement.
  S::RecountTotalStars();
  const int worlds = static_cast<int>(S::SetsInGame.size());
  int required = 0;
  // With the last world already unlocked, the index stops at the final set rather than running
  // past it.
  if (worlds > 0) required = S::SetsInGame[std::min(L + 1, worlds - 1)].starRequirement;
  PlayerPrefs::SetInt(Keys::CURRENT_STARS, S::currentStarsNEW);
  PlayerPrefs::Save();
  engine::Log::Info("potrebne zvezdice: " + std::to_string(required) +
                    ", a ima gi: " + std::to_string(S::currentStarsNEW) +
                    ", last unlocked world index: " + std::to_string(L));
  std::string flags;
  for (int w = 0; w < S::kWorlds; ++w)
    flags += std::string(w ? ", " : "") + (S::unlockedWorlds[w] ? "True" : "False");
  engine::Log::Info("Unlocked worlds: " + flags);
  const int p = L + 1;
  // A world that is already open does not meet this condition, however many stars there are, so
  // the player is sent back to the levels.
  if (required <= S::currentStarsNEW && p < S::kWorlds && !S::unlockedWorlds[p])
    uslovZvezdice = true;
  engine::Log::Info(std::string("uslov nivo: ") + (uslovNivo ? "True" : "False") +
                    ", uslov zvezdice: " + (uslovZvezdice ? "True" : "False"));
  if (!(uslovNivo && uslovZvezdice) || p >= S::kWorlds) {
    S::NemaRequiredStars_VratiULevele = true;
    return;
  }
  engine::Log::Info("ULETEO OVDE: IMA USLOVE ZA NIVO I ZVEZDICE");
  S::unlockedWorlds[p] = true;
  S::openedButNotPlayed[p] = true;
  S::isJustOpened = true;
  S::lastUnlockedWorldIndex = p;
  // For p = 1 this is "21#0#0", stored at index 20: the new world's first level, open and without
  // stars.
  const std::string first = std::to_string(S::kLevelsPerWorld * p + 1) + "#0#0";
  S::allLevels[S::kLevelsPerWorld * p] = first;
  S::StarsPoNivoima[S::kLevelsPerWorld * p] = 0;
  WriteAllLevels();
  engine::Log::Info("StagesParser.allLevels[StagesParser.lastUnlockedWorldIndex*20] = " +
                    S::allLevels[S::kLevelsPerWorld * p] + ", treba upisat': " + first);
  engine::Log::Info("svi nivoji: " + S::JoinAllLevels());
}

}  // namespace game::runner::run
