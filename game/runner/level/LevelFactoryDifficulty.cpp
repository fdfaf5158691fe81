// Difficulty of a level and the mission kinds' counts and quotas.
#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelFactoryKind.h"
#include "game/runner/level/LevelPrefabProperties.h"
#include "game/runner/level/SlotProperties.h"
#include "game/runner/missions/MissionManager.h"

namespace game::runner::level {

using M = missions::MissionManager;
using F = LevelFactory;

// One row per mission kind, holding pointers to its static fields so that the same code serves
// enemies and diamonds. The first number is what AdjustProbabilityDueToMission takes as kind, the
// second the Type of matching pool members, and the last the template index. Diamonds have no
// placement mark, hence the nullptr. Row order is also the order in which the fillers try the
// kinds.
const std::vector<LevelFactory::Kind>& LevelFactory::Kinds() {
  static const std::vector<Kind> kinds = {
      {1, 3, true, &F::leteciBabuni, &F::leteciBabuni_Kvota, &F::leteciBabuni_Kvota_locked,
       &F::leteciBabuni_postoji_u_poolu, &F::postavljen_u_prefabu_leteciBabuni,
       &M::activeFly_BaboonsMission, 2},
      {2, 10, true, &F::leteceGorile, &F::leteceGorile_Kvota, &F::leteceGorile_Kvota_locked,
       &F::leteceGorile_postoji_u_poolu, &F::postavljen_u_prefabu_leteceGorile,
       &M::activeFly_GorillaMission, 9},
      {3, 7, true, &F::boomerangBabuni, &F::boomerangBabuni_Kvota,
       &F::boomerangBabuni_Kvota_locked, &F::boomerangBabuni_postoji_u_poolu,
       &F::postavljen_u_prefabu_boomerangBabuni, &M::activeBoomerang_BaboonsMission, 6},
      {4, 14, true, &F::kopljeGorile, &F::kopljeGorile_Kvota, &F::kopljeGorile_Kvota_locked,
       &F::kopljeGorile_postoji_u_poolu, &F::postavljen_u_prefabu_kopljeGorile,
       &M::activeKoplje_GorillaMission, 13},
      {5, 6, false, &F::plaviDijamant, &F::plaviDijamant_Kvota, &F::plaviDijamant_Kvota_locked,
       &F::plaviDijamant_postoji_u_poolu, nullptr, &M::activeBlueDiamondsMission, 1},
      {6, 5, false, &F::crveniDijamant, &F::crveniDijamant_Kvota,
       &F::crveniDijamant_Kvota_locked, &F::crveniDijamant_postoji_u_poolu, nullptr,
       &M::activeRedDiamondsMission, 0},
      {7, 7, false, &F::zeleniDijamant, &F::zeleniDijamant_Kvota,
       &F::zeleniDijamant_Kvota_locked, &F::zeleniDijamant_postoji_u_poolu, nullptr,
       &M::activeGreenDiamondsMission, 2},
  };
  return kinds;
}

void LevelFactory::ResetMissionFields() {
  for (const Kind& k : Kinds()) {
    *k.count = 0;
    *k.quota = 0;
    *k.step = 0;
    *k.busy = 0;
    if (k.mark) *k.mark = 0;
  }
}

// The quota's whole part names the piece count at which the kind is due. For a target of 2 the
// quota starts at 3.5, so the kind is due at count 3; adding the step gives 7, due at 7, and the
// next sum, 10.5, is out of reach. A target of 0 makes the quota infinite, which is never due.
bool LevelFactory::Due(const Kind& k) const {
  if (brojacPrefaba > 7 || !std::isfinite(*k.quota)) return false;
  return static_cast<float>(brojacPrefaba) == std::trunc(*k.quota);
}

namespace {

// Lower and upper bounds of the enemy chance, indexed by overallDifficulty; the guards admit 1 to
// 16, so entry 0 is not read.
constexpr std::array<int, 17> kDg = {0, 10, 10, 15, 20, 20, 25, 30, 40, 50, 65, 70, 75, 75, 80, 90, 100};
constexpr std::array<int, 17> kGg = {0, 15, 25, 30, 30, 40, 40, 50, 60, 70, 80, 80, 80, 85, 90, 100, 100};

}  // namespace

// Difficulty grows by one per world, by one per four levels within it and by two per tour. Level
// 27 on tour 2 gives 2 + 6 / 4 + 2 = 5, so dg is 20 and gg 40. A tour outside 1 to 3 leaves the
// difficulty as it was.
void LevelFactory::Tezina() {
  int n = level;
  int w = (n + 19) / 20;
  int r = n % 20;
  // Level 20 is the last of its world, not level 0 of the next.
  if (r == 0) r = 20;
  if (tour >= 1 && tour <= 3 && r >= 1 && r <= 20)
    overallDifficulty = w + (r - 1) / 4 + 2 * (tour - 1);
  if (overallDifficulty >= 1 && overallDifficulty <= 16) {
    dg = kDg[overallDifficulty];
    gg = kGg[overallDifficulty];
  }
}

void LevelFactory::setInitialWeight(LevelPrefabProperties* piece) {
  if (overallDifficulty >= 1 && overallDifficulty <= 16) {
    dg = kDg[overallDifficulty];
    gg = kGg[overallDifficulty];
  }
  // One draw shared by the whole piece; the slots still differ because AddEnemies rolls separately
  // for each.
  int v = engine::Random::Range(dg, gg);
  for (SlotProperties* slot : piece->enemiesSlots) slot->Verovatnoca = v;
}

// Kind 0 addresses every kind, but those without an active mission are left alone. Value 1 holds
// back only kinds whose quota is 7, a target of one; the finite test comes first because
// converting infinity to int is undefined.
void LevelFactory::AdjustProbabilityDueToMission(int value, int kind) {
  for (const Kind& k : Kinds()) {
    if ((kind != 0 && kind != k.number) || !*k.mission) continue;
    if (value != 1)
      *k.count = value;
    else if (std::isfinite(*k.quota) && static_cast<int>(*k.quota) == 7)
      *k.count = 1;
  }
}

// Adds to the present totals without clearing them, so a second call would count the same missions
// again.
void LevelFactory::izbrojPosebne() {
  for (const Kind& k : Kinds())
    if (*k.mission) ++(k.enemy ? brojPosebnihNeprijatelja : brojPosebnihDijamanata);
}

bool LevelFactory::proveriDaLiNeprijateljUcestvujeUMisiji(int type) const {
  switch (type) {
    case 3: return leteciBabuni == 2;
    case 4: return boomerangBabuni == 2;
    case 5: return leteceGorile == 2;
    case 6: return kopljeGorile == 2;
    default: return false;
  }
}

bool LevelFactory::proveriDaLiDijamantUcestvujeUMisiji(int type) const {
  switch (type) {
    case 7: return zeleniDijamant == 2;
    case 6: return plaviDijamant == 2;
    case 5: return crveniDijamant == 2;
    default: return false;
  }
}

}  // namespace game::runner::level
