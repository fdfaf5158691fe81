/*
 * Holds the table that lets the mission code treat all kinds alike. Each row joins a target field
 * of a mission row to the manager's static flag, label and effects, to the icon names and, for
 * some kinds, to the level builder's spawn values. Callers loop over it or index it by kind number
 * minus one, then read and write the shared state through its pointers.
 */
#include "game/runner/missions/MissionKinds.h"

#include "game/runner/level/LevelFactory.h"

namespace game::runner::missions {

// The reference stays valid for the whole program. The table is const, but the flags and labels it
// points at are not: clearing a level writes through them.
const std::array<MissionKind, MissionManager::kKinds>& MissionKinds() {
  using M = MissionManager;
  using T = MissionTemplate;
  using F = level::LevelFactory;
  // Rows must stay in number order, since kind 10 is looked up as index 9 and has to find the
  // barrels. Values are matched to the struct's fields by position, so a new field belongs at its
  // end or in every row. Rows that stop early leave the quota pair or the spawn state null, which
  // users must check: kinds 2 and 3, for example, have quotas but no spawn state. A missing row
  // would leave null flag and label pointers that the clearing loop writes through.
  static const std::array<MissionKind, M::kKinds> kinds{{
      {1, &T::baboons, &M::activeBaboonsMission, &M::baboonsText, &M::baboonsTextEffects, false,
       "Babun", "Babun", "Baboons", 'A', "Missions/baboon"},
      {2, &T::fly_baboons, &M::activeFly_BaboonsMission, &M::fly_baboonsText,
       &M::fly_baboonsTextEffects, false, "Babun Leteci", "Babun Leteci", "Fly_Baboons", 'A',
       "Missions/baboon_flying", &F::leteciBabuni_Kvota, &F::leteciBabuni_Kvota_locked},
      {3, &T::boomerang_baboons, &M::activeBoomerang_BaboonsMission, &M::boomerang_baboonsText,
       &M::boomerang_baboonsTextEffects, false, "Babun Boomerang", "Babun Bumerang",
       "Boomerang_Baboons", 'A', "Missions/baboon_boomerang", &F::boomerangBabuni_Kvota,
       &F::boomerangBabuni_Kvota_locked},
      {4, &T::gorilla, &M::activeGorillaMission, &M::gorillaText, &M::gorillaTextEffects, false,
       "Gorila", "Gorila", "Gorilla", 'A', "Missions/gorilla"},
      {5, &T::fly_gorilla, &M::activeFly_GorillaMission, &M::fly_gorillaText,
       &M::fly_gorillaTextEffects, false, "Gorila Leteca", "Gorila Leteca", "Fly_Gorilla", 'A',
       "Missions/gorilla_flying", &F::leteceGorile_Kvota, &F::leteceGorile_Kvota_locked,
       &F::leteceGorile},
      {6, &T::koplje_gorilla, &M::activeKoplje_GorillaMission, &M::koplje_gorillaText,
       &M::koplje_gorillaTextEffects, false, "Gorila Sa Kopljem", "Gorila Sa Kopljem",
       "Koplje_Gorilla", 'A', "Missions/gorilla_spear", &F::kopljeGorile_Kvota,
       &F::kopljeGorile_Kvota_locked, &F::kopljeGorile},
      {7, &T::diamonds, &M::activeDiamondsMission, &M::diamondsText, &M::diamondsTextEffects, false,
       "Svi Dijamanti", "3 Dijamanta", "Diamonds", 'A', "Missions/diamonds"},
      {8, &T::coins, &M::activeCoinsMission, &M::coinsText, &M::coinsTextEffects, true, "Coin",
       "Coin", "Coins", 'A', "Missions/coin"},
      {9, &T::distance, &M::activeDistanceMission, &M::distanceText, &M::distanceTextEffects, true,
       "Distance", "Distance", "Distance", 'A', "Missions/distance"},
      {10, &T::barrels, &M::activeBarrelsMission, &M::barrelsText, &M::barrelsTextEffects, false,
       "Bure", "Bure", "Barrels", 'B', "Missions/barrel"},
      {11, &T::red_diamonds, &M::activeRedDiamondsMission, &M::redDiamondsText,
       &M::redDiamondsTextEffects, false, "Crveni Dijamant", "Crveni Dijamant", "RedDiamonds", 'B',
       "Missions/diamond_red", &F::crveniDijamant_Kvota, &F::crveniDijamant_Kvota_locked,
       &F::crveniDijamant},
      {12, &T::blue_diamonds, &M::activeBlueDiamondsMission, &M::blueDiamondsText,
       &M::blueDiamondsTextEffects, false, "Plavi Dijamant", "Plavi Dijamant", "BlueDiamonds", 'B',
       "Missions/diamond_blue", &F::plaviDijamant_Kvota, &F::plaviDijamant_Kvota_locked,
       &F::plaviDijamant},
      {13, &T::green_diamonds, &M::activeGreenDiamondsMission, &M::greenDiamondsText,
       &M::greenDiamondsTextEffects, false, "Zeleni Dijamant", "Zeleni Dijamant", "GreenDiamonds",
       'B', "Missions/diamond_green", &F::zeleniDijamant_Kvota, &F::zeleniDijamant_Kvota_locked,
       &F::zeleniDijamant},
  }};
  return kinds;
}

}  // namespace game::runner::missions
