#pragma once
// The run manager on "_GameManager": the start on a tap of "GO screen", the
// run's active time with its speed steps and difficulty raises, pause and the
// back key, the power cards and power-ups, the keep-playing offer with its
// paid revive and banana purchase, the lose and win popups with the points
// count-up, stars and saved result, and the door exit to the counting lesson.
//
//   _GameManager->SendMessage("ApplyPowerUp", 1);       // the monkey's magnet
//   Manage::Instance()->BeginRun();                     // what the start tap does
//   Manage::Instance()->StartRoutine(Manage::Instance()->closeDoorAndPlay());
//   _GameManager->SendMessage("ShowWinScreen");         // the monkey at the finish
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Event.h"
#include "engine/render/TextMesh.h"

namespace engine {
class Camera;
}
namespace game::frame {
class TextMeshEffects;
}  // namespace game::frame
namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::run {
class SetRandomStarsManager;

class Manage : public engine::Behaviour<Manage> {
 public:
  // ---- run-wide state, reset when a manager is created ----
  inline static int coinsCollected = 0, baboonsKilled = 0, fly_BaboonsKilled = 0,
                    boomerang_BaboonsKilled = 0, gorillasKilled = 0, fly_GorillasKilled = 0,
                    koplje_GorillasKilled = 0, barrelsSmashed = 0, redDiamonds = 0,
                    blueDiamonds = 0, greenDiamonds = 0;
  inline static int points = 0;
  inline static int bananas = 0;
  inline static engine::Ref<engine::TextMesh> pointsText;
  inline static engine::Ref<frame::TextMeshEffects> pointsEffects;
  inline static bool pauseEnabled = false;

  // ---- the one door to the run's coins and points ----
  // Counts, tells the missions, shows the number on the HUD and raises the
  // event; every pickup, reward and kill goes through these.
  // Whether the coins count toward the coin missions.
  enum class CoinMission { told, untold };
  static void AddCoins(int n, CoinMission mission = CoinMission::told);
  static void AddPoints(int n);
  // What was added, for listeners bound to their owner (the other run manager).
  inline static engine::Event<int> CoinsAdded, PointsAdded;

  // ---- found when created ----
  engine::Ref<engine::GameObject> goScreen, player, coinMagnet, shield, star1, star2, star3;
  engine::Ref<player::MonkeyController2D> playerController;
  engine::Ref<engine::Transform> pauseButton, pauseScreenHolder, Win_CompletedScreenHolder,
      FailedScreenHolder, rateHolder, PickPowers, powerCard_CoinX2, powerCard_Magnet,
      powerCard_Shield, popupZaSpustanje;
  engine::Ref<engine::TextMesh> coinsCollectedText;
  engine::Ref<SetRandomStarsManager> starManager;
  engine::Ref<engine::Camera> guiCamera;

  bool sizeCameraByAspect = true;  // scene data: the view's size follows the screen's aspect

  // ---- run state ----
  std::string clickedItem, releasedItem;
  engine::Ref<engine::GameObject> temp;
  engine::Vector3 originalScale{1, 1, 1};
  bool PowerUp_doubleCoins = false, PowerUp_shield = false;
  bool pocniVreme = false, measureTime = true;
  float aktivnoVreme = 0, timeElapsed = 0;
  int stepenBrzine = 0, povecanaTezina = 0;
  bool postavljenFinish = false;
  bool kupljenDoubleCoins = false, kupljenMagnet = false, kupljenShield = false;
  int makniPopup = 0;
  bool neDozvoliPauzu = false;
  int keepPlayingCount = 1;  // the revive's price in bananas; 0 offers one revive per run
  int watchVideoReward = 1000;
  int starsGained = 0;
  int pointsForDisplay = 0;
  bool helpBool = false;
  bool exiting = false;  // the door is closing: later exits are ignored

  struct scoreAndIndex {
    int score = 0, index = 0;
    scoreAndIndex(int s, int i) : score(s), index(i) {}
  };

  // ---- seams for the parts that come later ----
  bool distanceMission = false;       // set at the start when the level counts distance
  std::function<void()> bossEntrance;  // the boss comes in and sets the monkey going
  std::function<void(float)> bossSpeed;  // the boss keeps pace with the monkey's speed steps
  std::function<void()> reviveMonkey;    // the monkey is relaunched, invincible for a while
  std::function<void()> invinciblePlayer;  // the player ignores harm once the missions are done
  int lossReports = 0;                 // keep-playing offers and failed screens

  static Manage* Instance();

  // ---- offered to the rest of the runner ----
  void ApplyPowerUp(int code);
  void ShowKeepPlayingScreen();
  void showFailedScreen();
  void ShowWinScreen();
  engine::Routine WaitForSave();
  engine::Routine closeDoorAndPlay();

  // ---- level end ----
  engine::Routine waitForStars();
  engine::Routine waitForStars1();  // the same stars without the bar
  void OpaliPartikle();
  void UnlockWorld(int world);
  engine::Routine checkConnectionForRate();
  engine::Routine checkConnectionForShare();
  engine::Routine checkConnectionForInvite();
  engine::Routine checkConnectionForWatchVideo();
  engine::Routine RateGame(std::string url);
  void WatchVideoCallback();
  void getFriendsScoresOnLevel(int) {}
  // The win, lose, rate, watch-video and no-connection buttons; false for other names.
  bool DispatchLevelEnd(const std::string& name);

  // ---- play ----
  void BeginRun();
  void Pause();
  void Resume();
  void Dispatch(const std::string& name);
  std::string RaycastFunction(engine::Vector3 screenPoint) const;
  void UsePowerCard(const std::string& card);
  void Revive();
  void DeclineKeepPlaying();
  void BuyBanana();
  // Starts the exit unless one has already started.
  void StartExit();
  void refreshText();
  // refreshText, and the level under the start screen's text.
  void ShowTexts();
  // The main camera's size for its aspect: 18 below 3:2, 16.5 at it, 15 above.
  void SetCameraSize();
  void spustiPopup();
  void pustiAnimacijuBlinkanja();
  void UgasiMagnet();
  void CoinAdded();
  void DisappearPickPowers();
  void DeaktivirajPowerUpAnimator();
  void RemoveFog();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool winShown_ = false;  // this run's win screen came
  bool lost_ = false;      // this run's failed screen came
  int pointsGained_ = 0;   // what the win adds to the points total, stored with its result
  void LinkMissions();
  inline static engine::Ref<Manage> instance;

  bool FindSceneObjects();
  void FindRecorder();
  void StartMusic();
  static void ResetCounters();
  void FillCards();
  void PlaceHud();
  void RunTimers();
  // The level builder's overall difficulty, raised as the run goes on.
  static void RaiseDifficulty(int difficulty);
  void Keys();
  void Pointer();
  void BackKey();
  void PauseToggle();
  void OpenPopup(engine::Transform* holder);
  void ClosePopup(engine::Transform* popup, engine::Transform* lowered);
  // The holder's popup closes and the holder itself is lowered.
  void CloseHolder(engine::Transform* holder);
  engine::Transform* Child(std::string_view path) const;
  engine::TextMesh* Label(std::string_view path) const;
  void SetNumber(std::string_view path, int value) const;
  void SetPauseButton(bool on) const;
  void CountMoney(engine::TextMesh* label, int amount);

  void PresentLevelEnd(engine::Transform* holder, bool win);
  void WinBonusLevel();
  void WinRegularLevel();
  // Stores the win in one commit, then waits for the recorder's end.
  void RecordWin();
  // The level's stored best points; none (logged) when its entry is missing or broken.
  static std::optional<int> StoredBest();
  void ShowStar(const engine::Ref<engine::GameObject>& star) const;
  void EnableWinButtons();
  void TutorialFlagsStep();
  void MapWin();
  void NextWin();
  void RateStars(const std::string& name);
  engine::Routine AfterConnectionCheck(int action);
  void LevelEndExit(int nextLevel);
};

}  // namespace game::runner::run
