#pragma once
// The runner's level builder. For now only the state the missions write: the
// special spawn quotas a run's missions ask for and the spawn states they
// clear once a mission is reached. The builder itself grows around these.
//
//   LevelFactory::leteceGorile_Kvota = LevelFactory::leteceGorile_Kvota_locked = 7.0f / 2;
//   if (LevelFactory::crveniDijamant == 0) { /* red diamonds no longer forced */ }
namespace game::runner::level {

class LevelFactory {
 public:
  // The global level number of the run: island index * 20 + level on the island.
  inline static int level = 0;

  // Spawn states: a reached mission sets its kind's to 0, after which that
  // enemy or diamond is no longer forced into the level.
  inline static int leteceGorile = 0;
  inline static int kopljeGorile = 0;
  inline static int crveniDijamant = 0;
  inline static int plaviDijamant = 0;
  inline static int zeleniDijamant = 0;

  // Piece counts at which a mission's special kind is forced in, and the step
  // the count then rises by; the run's mission set-up writes 7 / target to both.
  inline static float leteciBabuni_Kvota = 0, leteciBabuni_Kvota_locked = 0;
  inline static float leteceGorile_Kvota = 0, leteceGorile_Kvota_locked = 0;
  inline static float boomerangBabuni_Kvota = 0, boomerangBabuni_Kvota_locked = 0;
  inline static float kopljeGorile_Kvota = 0, kopljeGorile_Kvota_locked = 0;
  inline static float plaviDijamant_Kvota = 0, plaviDijamant_Kvota_locked = 0;
  inline static float crveniDijamant_Kvota = 0, crveniDijamant_Kvota_locked = 0;
  inline static float zeleniDijamant_Kvota = 0, zeleniDijamant_Kvota_locked = 0;
};

}  // namespace game::runner::level
