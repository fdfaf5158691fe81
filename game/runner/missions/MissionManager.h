#pragma once
// The runner's missions: the table "Missions.xml" (one row per level, the
// bonus level's last), the missions of the level that is current, their
// progress during a run and the win once every mission is reached. One
// surviving component loads the table; the state is class-wide.
//
//   engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
//   MissionManager::OdrediMisiju(LevelFactory::level - 1, false);   // a run starts
//   if (auto* m = MissionManager::Instance()) m->CoinEvent(Manage::coinsCollected);
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/missions/MissionTemplate.h"

namespace game::runner::missions {

class MissionManager : public engine::Behaviour<MissionManager> {
 public:
  using Label = engine::Ref<engine::TextMesh>;
  using Effects = engine::Ref<frame::TextMeshEffects>;

  // What reached missions do to the run's player and run manager. The run
  // scene's player and manager fill these in; they must look their objects up
  // when called (through Instance), never hold a scene object.
  struct RunLink {
    std::function<void()> makePlayerInvincible;  // the player ignores harm
    std::function<void()> disablePause;          // the pause button stops working
    std::function<void()> finishPlayer;          // the player's run ends as completed
    std::function<void(int)> addPoints;          // the run's points grow
    std::function<void()> powerUpsOff;           // magnet, double coins and shield end
  };
  inline static RunLink runLink;

  std::string xmlName = "Missions.xml";  // under the streaming-assets folder
  // The streaming-assets folder: a path or a URL; empty means the content's
  // "StreamingAssets" folder.
  inline static std::string streamingAssetsFolder;
  static std::string StreamingAssetsPath();
  Label missionDescription;  // scene data; read by nothing

  // ---- the table ----
  inline static std::int32_t totalMissions = 0;
  // One entry per row of the document; a row that did not read stays empty.
  inline static std::vector<std::optional<MissionTemplate>> missions;
  // The row of a level index; null when out of range or not read.
  static const MissionTemplate* Row(int level);

  // ---- the current level ----
  inline static bool activeBaboonsMission = false, activeFly_BaboonsMission = false,
                     activeBoomerang_BaboonsMission = false, activeGorillaMission = false,
                     activeFly_GorillaMission = false, activeKoplje_GorillaMission = false,
                     activeDiamondsMission = false, activeCoinsMission = false,
                     activeDistanceMission = false, activeBarrelsMission = false,
                     activeRedDiamondsMission = false, activeBlueDiamondsMission = false,
                     activeGreenDiamondsMission = false;
  inline static std::int32_t NumberOfQuests = 0;
  inline static std::int32_t currentLevel = 0;
  inline static bool missionsComplete = false;
  inline static bool postavioFinish = false;
  inline static float previousDistance = 0;
  inline static std::int32_t points3Stars = 0;

  // Counter labels of the run HUD and their outlines, recorded by OdrediIkonice.
  inline static Label baboonsText, fly_baboonsText, boomerang_baboonsText, gorillaText,
      fly_gorillaText, koplje_gorillaText, diamondsText, coinsText, distanceText, barrelsText,
      redDiamondsText, blueDiamondsText, greenDiamondsText;
  inline static Effects baboonsTextEffects, fly_baboonsTextEffects, boomerang_baboonsTextEffects,
      gorillaTextEffects, fly_gorillaTextEffects, koplje_gorillaTextEffects, diamondsTextEffects,
      coinsTextEffects, distanceTextEffects, barrelsTextEffects, redDiamondsTextEffects,
      blueDiamondsTextEffects, greenDiamondsTextEffects;
  // The icon shown in each slot of the island map's mission popup.
  inline static engine::Ref<engine::Renderer> aktivnaIkonicaMisija1, aktivnaIkonicaMisija2,
      aktivnaIkonicaMisija3;

  // The live manager: the recorded one, else the first active one found.
  static MissionManager* Instance();

  // Activates the missions of row `level`; `mapa` fills the island map's
  // popup, otherwise the run HUD's counters are set up.
  static void OdrediMisiju(int level, bool mapa);
  // The run HUD's mission strip: icons, counters, spawn quotas, layout.
  static void OdrediIkonice(int level);
  // The island map's mission popup: number, texts, icons, unlock countdown.
  static void OdrediIkoniceNaMapi(int level);
  static void OdrediJezik() {}

  // Progress of the run: the running total of each kind.
  void BaboonEvent(int currentBaboons);
  void Fly_BaboonEvent(int currentFly_Baboons);
  void Boomerang_BaboonEvent(int currentBoomerang_Baboons);
  void GorillaEvent(int currentGorillas);
  void Fly_GorillaEvent(int currentFly_Gorillas);
  void Koplje_GorillaEvent(int currentKoplje_Gorillas);
  void DiamondEvent(int currentDiamonds);
  void CoinEvent(int currentCoins);
  void DistanceEvent(float currentDistance);
  void BarrelEvent(int currentBarrels);
  void RedDiamondEvent(int currentRedDiamonds);
  void BlueDiamondEvent(int currentBlueDiamonds);
  void GreenDiamondEvent(int currentGreenDiamonds);

  void Awake() override;

  // Kind numbers 1..13 in table order, for the per-kind state below.
  static constexpr int kKinds = 13;

 private:
  engine::Routine LoadMissions();
  void Progress(int kind, int count);
  static void Reach(int kind);
  void MissionComplete();
  void NotifyFinish();
  static void ClearLevelState();

  inline static engine::Ref<MissionManager> instance;
  // Which missions of the current activation are reached; a mission beyond
  // the strip's three slots has no label to turn green, so this is the mark.
  inline static std::array<bool, kKinds + 1> reached{};
  // Progress counts only after a run's activation, never the map popup's.
  inline static bool runActivation = false;
};

}  // namespace game::runner::missions
