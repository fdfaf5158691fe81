#pragma once
// The older run manager with keys, carried by a level's "_GameManager" in
// place of Manage: its own HUD anchored to the view (coins, points bar with
// star marks, three key holes), the start overlay, one-shot power-up cards,
// the pause screen, the small shop panel, and the finish screen with its key
// reveal, key purchase and stars by coins, and the failed screen.
//
//   gm->AddComponent<SetRandomStarsManager>();  gm->AddComponent<ManageFull>();
//   gm->SendMessage("KeyCollected");      // a key pickup
//   gm->SendMessage("ShowWinScreen");     // the player at the finish
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Completion.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"

namespace engine {
struct Material;
}
namespace game::runner::player {
class MonkeyController2D;
}
namespace game::runner::camera {
class CameraFollow2D_new;
}

namespace game::runner::run {
class SetRandomStarsManager;

class ManageFull : public engine::Behaviour<ManageFull> {
 public:
  static constexpr int kMenuScene = 4;
  static constexpr int kKeyPrice = 800;

  // ---- run state ----
  int coinsCollected = 0, collectedPoints = 0, keysCollected = 0, starsGained = 0;
  int brojDoubleCoins = 1, brojMagneta = 1, brojShieldova = 1;
  bool kupljenDoubleCoins = false, kupljenMagnet = false, kupljenShield = false;
  bool PowerUp_doubleCoins = false, PowerUp_magnet = false, PowerUp_shield = false;
  bool playerStopiran = false;
  bool helpBool = false;  // raised by the last screen clip that ended
  std::function<void()> command;
  std::string releasedItem;

  // ---- found at scene start ----
  engine::Ref<engine::GameObject> player, coinMagnet, shield;
  engine::Ref<player::MonkeyController2D> playerController;
  engine::Ref<camera::CameraFollow2D_new> cameraFollow;
  engine::Ref<SetRandomStarsManager> starManager;
  engine::Ref<engine::GameObject> goScreen, goScreen2;  // scene data
  engine::Ref<engine::TextMesh> coinsCollectedText, textPtsGameplay, textKeyPrice1, textKeyPrice2,
      textPtsFinish;
  engine::Ref<engine::Transform> pauseButton, coinsHolder, holderKeys, progressBarScale, wonStar1,
      wonStar2, wonStar3, PickPowers, powerCard_CoinX2, powerCard_Magnet, powerCard_Shield,
      pauseScreenHolder, shopHolder, shopLevaIvica, shopDesnaIvica, shopHeaderOn, shopHeaderOff,
      freeCoinsHeaderOn, freeCoinsHeaderOff, holderShopCard, holderFreeCoinsCard, buttonShopBack,
      FailedScreenHolder, Win_CompletedScreenHolder, Win_ShineHolder, star1, star2, star3, keyHole1,
      keyHole2, keyHole3, buttonBuyKeys, buttonFacebookShare, holderFinishInfo, holderTextCompleted,
      newHighScore, holderKeepPlaying;

  // ---- messages by name ----
  void ApplyPowerUp(int kind);
  void KeyCollected();
  void ShowWinScreen();
  void showFailedScreen();

  // ---- play ----
  void CoinAdded();
  void AddPoints(int value);
  void DisappearPickPowers();
  void HidePauseScreen();
  std::string RaycastFunction(engine::Vector3 screenPoint) const;
  void Dispatch(const std::string& name);
  engine::Routine showPickPowers();
  engine::Routine showPauseScreen();
  engine::Routine dropPauseScreen();
  engine::Routine unPause();
  engine::Routine backToMenu();
  engine::Routine restartLevel();
  engine::Routine OpenShopCard();
  engine::Routine OpenFreeCoinsCard();
  engine::Routine closeShop();
  engine::Routine graduallyFillScale(float value);
  engine::Routine graduallyFillTile(float value);

  // ---- level end ----
  engine::Routine CheckKeys();
  engine::Routine BuyKeys();
  engine::Routine waitForStars();
  engine::Routine DoAfterAnimation(engine::Ref<engine::GameObject> object, std::string clip);
  // The record of the level, from this manager's stars and points.
  void GoBack();

  static void DeclareMethods(engine::MethodTable& t);
  void Start() override;
  void Update() override;

 private:
  void FindSceneObjects();
  void PrepareScreens();
  void AnchorHud();
  void StartRun();
  void PauseToggle();
  void TakeCard(const std::string& name);
  void Freeze(bool shopCard);
  void Unfreeze();
  void ShowShopCard();
  void ShowFreeCoinsCard();
  void CloseShopPanel();
  void ExitButton(const std::string& name);
  void ShopButton(const std::string& name);
  void ShowCompleted();
  // Starts a screen clip by real time; its end raises `done` (and helpBool).
  // Plays a clip; the first of a transition's clips to end resolves `done`.
  void ScreenClip(engine::Transform* on, const char* clip, engine::Completion<void> done);
  engine::Routine Transition(engine::Completion<void> done, std::function<void()> last);
  void PlayClip(engine::Transform* on, const char* clip) const;
  void KeyHole(engine::Transform* hole, bool filled) const;
  engine::Material* BarTexture() const;

  bool frozenFollowY_ = false;          // the camera's vertical follow before the shop froze it
  bool nextLevelTaken_ = false;
  bool exited_ = false;  // an exit has run: the scene is going         // "ButtonPlay1" has raised
                         // the level on this finish screen
};

}  // namespace game::runner::run
