#pragma once
// The island level map of one world: the camera inside the picture's bounds,
// the tap rule, the popup state and the Play hand-over of the chosen level.
//
//   auto* map = obj->AddComponent<KameraMovement>();
//   map->ComputeBounds({-10, -20}, {50, -20}, {50, 0}, 5.0f, 1.5f);
//   auto cards = KameraMovement::FillCards(StagesParser::currSetIndex);
//   if (KameraMovement::IsTap("Level3", "Level3", 0.2, {10, 0})) map->LevelTapped("Level3");
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/maps/levelmap/ChestReward.h"

namespace game::maps {

class KameraMovement : public engine::Behaviour<KameraMovement> {
 public:
  static constexpr double kTapSeconds = 0.35;
  static constexpr float kTapPixels = 80.0f;
  static constexpr float kMinSize = 4.0f, kMaxSize = 11.0f;
  static constexpr double kDoorSeconds = 0.75;

  // What one level card shows after a fill.
  struct CardState {
    int level = 0;
    int stars = -1;             // -1 locked
    bool explosion = false;     // the padlock explodes: opened by the last result
    bool newLevelLoop = false;  // open without a star yet
  };
  // Where a Play tap leads.
  enum class PlayOutcome { Refused, LevelSelection, MathGame, Stay };
  // What the back key does in each popup state.
  enum class BackAction { LeaveMap, ClosePopup, SoundOnly, Nothing, CloseCheck, BackToTv };

  // The popup state of the scene; 0 when no popup is open.
  inline static int makniPopup = 0;

  float levaGranica = 9.0f, desnaGranica = 31.95f, donjaGranica = -15.35f, gornjaGranica = -5.2f;
  float minPinchSpeed = 0.001f, varianceInDistances = 9.0f;
  bool playStarted = false;
  int world = 0;  // the island's world index

  // Scene data: the picture's corners, the TVs and the bonus gates in order.
  engine::Ref<engine::GameObject> doleLevo, doleDesno, goreLevo, goreDesno;
  std::vector<engine::Ref<engine::GameObject>> Televizori, BonusNivoi;

  // Drag, inertia and pinch state.
  float pomerajX = 0, pomerajY = 0;
  bool moved = false, released = false, bounce = false, zoom = false;
  bool pomeriKameruUGranice = false;

  // TVs, gates and the chest.
  int trenutniTelevizor = 0;
  bool televizorIzabrao = false;
  int zadnjiOtkljucanNivo_proveraZaBonus = 0;
  int televizorCenePoSvetovima[6] = {1000, 1000, 1000, 1000, 1000, 1000};
  bool kretanjeDoKovcega = false;
  engine::Ref<engine::GameObject> trenutniKovceg, kovcegNaPocetku;
  ChestReward reward;
  bool popunioSlike = false;

  // A friend's best score on a level and their slot.
  struct scoreAndIndex {
    int score = 0;
    int index = 0;
  };
  std::vector<scoreAndIndex> friendsScores;

  static void DeclareMethods(engine::MethodTable& t);

  // The camera centre's limits from the picture's corners and the camera's view.
  void ComputeBounds(engine::Vector2 doleLevo, engine::Vector2 doleDesno,
                     engine::Vector2 goreDesno, float ortSize, float aspect);
  engine::Vector3 Clamp(engine::Vector3 position) const;
  // The camera's orthographic size after one pinch frame.
  float PinchSize(float size, float prevDist, float curDist, float speed0, float speed1) const;
  // A release is a tap on the pressed object, soon and near the press.
  static bool IsTap(const std::string& clicked, const std::string& released, double heldSeconds,
                    engine::Vector2 offsetPixels);
  // The back key in the current state; the state moves as it says.
  static BackAction BackKey();

  // The cards of world w from the saved level list; adds the stars to the world
  // and clears the unlock mark so the next fill treats the card as any open one.
  static std::vector<CardState> FillCards(int world);
  static std::string StarsLabel(int world);

  // Level "Level" + n tapped: the level number when it is open, else none.
  static std::optional<int> OpenLevelOf(const std::string& name);
  // Play on the chosen level: writes the hand-over keys and says where to go.
  static PlayOutcome DecidePlay(bool timeLocked);
  // The bare lesson id of the first lesson task among the ids; "" for none.
  static std::string LessonIdOf(const std::string& taskIds);

  // A new visit starts with no popup; watched TVs are hidden.
  void Awake() override;
  // Shows the saved progress on the scene's cards.
  void Start() override;
  // The back key, the drag and the taps of this frame.
  void Update() override;
  // A recognised tap on the named object.
  void Dispatch(const std::string& name);

  // The monkey model turns towards entry k while it walks in direction k.
  engine::Vector3 angles[8] = {{18, 102, 336}, {48, 154, 358}, {30, 232, 25}, {12, 258, 31},
                               {350, 293, 37}, {349, 3, 5},    {344, 45, 337}, {5, 91, 348}};
  int monkeyCurrentLevelIndex = 0;
  bool majmunceSeMrda = false;
  bool prejasiTelevizor = false;

  // The waypoint index of level n on the path, -1 for none.
  static int GetMapLevelIndex(int level);
  // A tap on "Level" + n: walks the monkey there, then opens its mission popup.
  void LevelTapped(const std::string& name);

  // Play as tapped: one tap starts one scene load; a time-locked level refuses.
  PlayOutcome Play();

  // Popups: opening raises the holder by 35 and plays "OpenPopup"; closing
  // plays "ClosePopup" and lowers it half a second later.
  static void OpenPopup(const std::string& guiPath);
  void ClosePopup(const std::string& guiPath);
  void spustiPopup();
  static engine::GameObject* Gui(const std::string& path);

  // The interface texts in the current language.
  static void changeLanguage();
  // Empties the mission popup's icons and texts.
  static void ocistiMisije();
  // Fills the friends' panel from friendsScores, best first, then empties it.
  void getFriendsScoresOnLevel(int level);

  // The TV the monkey stopped at was accepted with a connection.
  static void RecordWatchedTv(int world, int tv);
  // Bonus flags of world w with gate g (1-based) bought; "" when unchanged.
  static std::string BuyBonusFlags(const std::string& flags, int world, int gate, int totalSets);
  // The same with any flag: "1" marks the gate's chest as taken.
  static std::string SetBonusFlag(const std::string& flags, int world, int gate, int totalSets,
                                  const char* flag);
  void UnlockBonus();
  // A tap on a bonus gate: a closed one offers its unlock, a bought one whose
  // chest waits walks the monkey back to it.
  void OfferBonus(const std::string& gateName);
  // The gate of BonusNivoi with this name, or none.
  engine::GameObject* pronadjiKovceg(const std::string& name) const;
  // The chest reward: slots chosen and drawn, popup 4.15 s later.
  void PodesiReward();
  void PozoviRewardPopup();
  void DodeliNagrade();

  // The shop tutorial: the pointer shown over the shop; its buy ends it.
  engine::Ref<engine::GameObject> TutorialShop;
  engine::Routine PokaziMuCustomize();
  void FinishShopTutorial();

  engine::Routine checkConnectionForTelevizor();
  engine::Routine checkConnectionForLoginButton();
  engine::Routine checkConnectionForInviteFriend();
  engine::Routine checkConnectionForPageLike();
  engine::Routine checkConnectionForWatchVideo();

 private:
  void LeaveForWorlds();
  void BackKeyStep();
  void PinchStep();
  void EndPinch();
  void DragStep();
  void ReleaseStep();
  bool ShopRow(const std::string& name);
  bool OnlineRow(const std::string& name);
  void CollectReward();
  void CloseNoConnection();
  void WalkOn();
  void StartWalk(int destination, int level);
  engine::Routine LoadIsland(std::string scene);
  void PlayDoor();
  // One walk leg; `waypoint` >= 0 is recorded as the monkey's index on every
  // move, and `oneFrame` stops the leg after its first move.
  engine::Routine WalkTo(engine::Vector3 target, float speed, int waypoint = -1, bool oneFrame = false);
  void StopWalk();
  void MonkeyStands();
  static void PlayMonkey(const char* state);
  static engine::Transform* MonkeyModel();
  engine::Routine WalkSteps(engine::GameObject* gate, bool forwards, float speed);
  engine::Routine PanTo(engine::Vector3 target, bool onlyX);
  void InitGates();
  void InitLevels();
  void AdoptIsland();
  void PlaceMonkey(int current);
  void ShowCounters();
  void ChestReturn();
  engine::Routine PostaviKameruUGranice(engine::Vector3 offset);
  std::string clickedItem;
  double trajanjeKlika = 0;
  engine::Vector3 pressAt{}, dragFrom{};
  int walkLevel = 0, walkDestination = 0;
  engine::Ref<engine::GameObject> popupZaSpustanje;
  engine::Routine KretanjeMajmunceta(int destination, int level);
  void OpenMissionPopup(int level);
  engine::Routine CloseDoorAndPlay();
};

}  // namespace game::maps
