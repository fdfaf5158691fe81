#pragma once
// The runner's level builder: lays terrain pieces end to end ahead of the
// monkey, appends a free piece each time the destroyer passes a border, and
// fills the next unfilled piece's slots from the four entity pools, with the
// level's difficulty and the missions' forced kinds deciding what goes in.
//
//   auto* f = obj->AddComponent<LevelFactory>();   // instance, level
//   f->terrainPool = pool;  f->teren = {a, b, c};  f->terenaUPocetku = 3;
//   LevelFactory::instance->Reposition();          // what the destroyer does
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game::runner::level {

class EntityProperties;
class LevelPrefabProperties;
class SlotProperties;

class LevelFactory : public engine::Behaviour<LevelFactory> {
 public:
  inline static LevelFactory* instance = nullptr;
  // The global level number of the run: island index * 20 + level on the island.
  inline static int level = 1;
  inline static bool trebaFinish = false;
  inline static engine::Transform* GranicaDesno = nullptr;
  // The run's active play time; the run manager's clock once it is wired in.
  inline static std::function<float()> aktivnoVreme;

  // ---- chain (scene data first) ----
  engine::Ref<engine::GameObject> currentLevelComponents, terrainPool, unistitelj;
  int terenaUPocetku = 0;
  std::vector<engine::GameObject*> teren;
  int levelRuchno = 0;
  engine::Ref<engine::GameObject> enemyPool, environmentPool, coinsPool, specialPool;
  std::vector<int> TereniKojiMoguDaDodju;
  std::vector<int> suzenaListaTerena;
  LevelPrefabProperties* prefabProperties = nullptr;
  engine::Ref<engine::GameObject> finishHolder, tvPrefab;
  std::vector<LevelPrefabProperties*> prefaboviUIgri;
  int aktivniPrefabUIgri = 0;
  float vremeTriggeraPoslednjegPrefaba = 0, vremeTriggeraNovogPrefaba = 0;
  int brojacPrefaba = 0;

  // ---- fillers and difficulty ----
  int overallDifficulty = 0, dg = 0, gg = 0, tour = 1;
  std::vector<int> suzenaListaObjekata;
  EntityProperties* entityProperties = nullptr;
  SlotProperties* slotProperties = nullptr;
  std::vector<engine::GameObject*> enemiesForInstantiate;   // entry t - 1: enemy type t
  std::vector<engine::GameObject*> specialsForInstantiate;  // red, blue, green diamond
  bool magnetCollected = false, doubleCoinsCollected = false, shieldCollected = false;
  bool prviPrefab = true;
  int brojPosebnihNeprijatelja = 0, brojPosebnihDijamanata = 0;

  // ---- mission kinds, in the order flying baboon, flying gorilla,
  // boomerang baboon, spear gorilla, blue, red, green ----
  // Counts: 0 normal, 1 held back, 2 just forced into the current slot.
  inline static int leteciBabuni = 0, leteceGorile = 0, boomerangBabuni = 0, kopljeGorile = 0,
                    plaviDijamant = 0, crveniDijamant = 0, zeleniDijamant = 0;
  // Piece counts at which a kind is forced in, and the step they then rise
  // by; the run's mission set-up writes 7 / target to both.
  inline static float leteciBabuni_Kvota = 0, leteciBabuni_Kvota_locked = 0;
  inline static float leteceGorile_Kvota = 0, leteceGorile_Kvota_locked = 0;
  inline static float boomerangBabuni_Kvota = 0, boomerangBabuni_Kvota_locked = 0;
  inline static float kopljeGorile_Kvota = 0, kopljeGorile_Kvota_locked = 0;
  inline static float plaviDijamant_Kvota = 0, plaviDijamant_Kvota_locked = 0;
  inline static float crveniDijamant_Kvota = 0, crveniDijamant_Kvota_locked = 0;
  inline static float zeleniDijamant_Kvota = 0, zeleniDijamant_Kvota_locked = 0;
  // Busy: 2 a member existed but was not free (a copy is due), 1 forced from
  // the pool, 0 a copy was made.
  inline static int leteciBabuni_postoji_u_poolu = 0, leteceGorile_postoji_u_poolu = 0,
                    boomerangBabuni_postoji_u_poolu = 0, kopljeGorile_postoji_u_poolu = 0,
                    plaviDijamant_postoji_u_poolu = 0, crveniDijamant_postoji_u_poolu = 0,
                    zeleniDijamant_postoji_u_poolu = 0;
  // Placement marks of the enemy kinds: 1 forced in this piece, 2 refused or busy.
  inline static int postavljen_u_prefabu_leteciBabuni = 0, postavljen_u_prefabu_leteceGorile = 0,
                    postavljen_u_prefabu_boomerangBabuni = 0,
                    postavljen_u_prefabu_kopljeGorile = 0;

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One append-and-fill run; runs queue up behind each other.
  void Reposition();
  void PostaviFinish();
  bool mozeDaSeNakaci(int tipTerena) const;
  engine::Routine RepositionAndFillStuffCoroutine();
  engine::Routine RepositionCoroutine();

  void Tezina();
  void setInitialWeight(LevelPrefabProperties* piece);
  void AdjustProbabilityDueToMission(int value, int kind);
  void izbrojPosebne();
  bool proveriDaLiNeprijateljUcestvujeUMisiji(int type) const;
  bool proveriDaLiDijamantUcestvujeUMisiji(int type) const;

  engine::Routine AddEnemies(LevelPrefabProperties* piece);
  engine::Routine AddEnvironment(LevelPrefabProperties* piece);
  engine::Routine addCoins(LevelPrefabProperties* piece);
  engine::Routine AddSpecial(LevelPrefabProperties* piece);

 private:
  struct Kind;
  static const std::vector<Kind>& Kinds();
  static void ResetMissionFields();

  void OpeningSequence();
  void PlaceTv();
  void ChainStartPieces();
  void AppendFinishPiece();
  void StartFillers(LevelPrefabProperties* piece);
  LevelPrefabProperties* PickPiece();
  LevelPrefabProperties* LeastRecentlyUsedPiece() const;
  void AppendPiece(LevelPrefabProperties* piece);
  LevelPrefabProperties* NextToFill();
  engine::Routine RepositionQueue();

  bool Due(const Kind& k) const;
  void ForcedEnemyCheck(const Kind& k, EntityProperties& m, SlotProperties& slot,
                        LevelPrefabProperties* piece, bool& open);
  void EnemyCreationTest(const Kind& k, SlotProperties& slot, LevelPrefabProperties* piece,
                         bool& open);
  void FillEnemySlot(SlotProperties& slot, LevelPrefabProperties* piece);
  void ForcedOnlyEnemySlot(SlotProperties& slot, LevelPrefabProperties* piece);
  void PlaceEnemyCopy(int type, SlotProperties& slot, LevelPrefabProperties* piece);
  void FillSpecialSlot(SlotProperties& slot, LevelPrefabProperties* piece);
  void ForceDiamonds(EntityProperties& m, SlotProperties& slot, LevelPrefabProperties* piece,
                     bool& open);
  bool PowerUpExcluded(const engine::GameObject& member) const;

  struct Group {
    engine::Ref<engine::GameObject> pool;
    bool capped, counts, scales, special;
  };
  engine::Routine FillGroup(std::vector<SlotProperties*> slots, Group group,
                            LevelPrefabProperties* piece);
  void FillGroupSlot(SlotProperties& slot, const Group& group, LevelPrefabProperties* piece);
  void CreateDiamonds(SlotProperties& slot, bool& open);
  void PlaceDrawn(const std::vector<engine::Transform*>& members, SlotProperties& slot,
                  const Group& group, LevelPrefabProperties* piece);

  int pendingRepositions_ = 0;
  bool repositionRunning_ = false;
};

}  // namespace game::runner::level
