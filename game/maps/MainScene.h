#pragma once
// The hub's controller on its main camera. Every frame it handles the back
// key, then resolves the pointer's press and release to object names (the
// collider under the pointer, normalised; the monkey also by its drawing's
// bounds) and, when both name the same object, runs that name's row of the
// tap table: world maps, the platformer, the shop, settings and the rest.
//
//   camera->AddComponent<MainScene>();            // in the hub scene
//   hub->onTargetTapped.Add(panel, [](const std::string& name) { ... });
//   camera->SendMessage("PromeniZastavuNaOsnovuImena");  // flag and texts follow the language
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Routine.h"
#include "game/frame/privacy/PrivacyDialogController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::maps {

class MainScene : public engine::Behaviour<MainScene> {
 public:
  // The hub's own entries, the ones the consent dialog switches off while it shows.
  static constexpr auto kTapTargets = frame::PrivacyDialogController::kMainSceneTapTargets;
  static constexpr double kDoorSeconds = 1.1;
  static constexpr const char* kMonkey = "ZozedorIdediva_LP";

  // The six targets, side by side, each with a box collider (a bare hub).
  static void CreateTapTargets();
  // The flag picture's number of a language suffix: 1..15, 0 for any other.
  static int FlagNumber(std::string_view language);

  // ---- fields ----
  std::vector<engine::Ref<engine::GameObject>> FriendsObjects;
  std::vector<engine::Ref<engine::GameObject>> SettingsObjects;  // 0 language .. 5 log out
  std::vector<engine::Ref<engine::GameObject>> LanguagesObjects;
  bool SettingsOtvoren = false;
  bool LeaderboardOtvoren = false;
  int SettingState = 1;  // 1 settings tabs, 2 languages from the tabs, 3 from the flag
  std::string releasedItem;
  std::string clickedItem;
  engine::Vector3 originalScale = engine::Vector3::one();
  engine::Ref<engine::GameObject> temp;
  int selectedLanguage = 0;
  int dailyReward = 0;
  std::string jezikPreUlaskaUPromenuJezika;
  bool logoutKliknut = false;

  // Every matched tap's name (after its row ran, when it has one); the last one.
  engine::Event<const std::string&> onTargetTapped;
  std::string lastTapped;

  // ---- opening ----
  void InitializeMainScene();
  void CheckMonkeyObjectSetup();
  void PromeniZastavuNaOsnovuImena();

  // ---- tap names ----
  std::string RaycastFunction(engine::Vector3 screenPoint);
  std::string NormalizeClickedObjectName(engine::Transform* target);
  std::string CheckMonkeyByBounds(const engine::Ray& ray);

  // ---- entries ----
  engine::Routine otvoriSledeciNivo();
  engine::Routine otvoriSafeEducationNivo();
  engine::Routine otvoriEnglishNivo();
  engine::Routine otvoriFacebookNivo();
  // True while a world-map entry waits behind the closing door.
  bool EntryRunning() const { return entryRunning_; }

  // ---- panels (settings, languages, leaderboard) ----
  void PrikaziSettings();
  void RefreshSettingsTabsForAgreementPrivacy();
  void AktivirajSettings();
  void DeaktivirajSettings();
  void PrikaziJezike();
  void AktivirajLanguages();
  void DeaktivirajLanguages();
  void AktivirajLeaderboard();
  void DeaktivirajLeaderboard();
  // Back key or "BackButtonSettings": one step along the settings states.
  void SettingsNazad(bool fromTap);
  void PromeniZastavu(int flag);
  void PrevediTekstove();
  void ZatvoriLeaderboard();
  void ResetFriendsList();

  // ---- resets and log-out ----
  void ResetProgress();
  void ResetTutorials();
  void ProveraZaLogoutZbogDugmica();
  engine::Routine checkConnectionForAutologin();
  engine::Routine checkConnectionForLeaderboardLogin();
  engine::Routine checkConnectionForPageLike();
  // The watch-video card: the built-in stand-in plays and pays, online or not.
  void WatchVideo();
  engine::Routine checkConnectionForLogout();
  engine::Routine DoLogout();

  // ---- daily reward ----
  // The coin step of day 1..5; the magic box of day 6.
  void CollectDay(int day);
  void MagicBoxStep();
  void MysteryBox();
  void DelayZaOdbrojavanje();
  void SkloniCoinsReward();
  void SkloniDailyRewardsPosleMysteryBox();
  void UgasiMysteryBox();

  // ---- the monkey ----
  void OnMonkeyTouched();
  engine::Routine MonkeyDizzyEffect(engine::Ref<engine::GameObject> model);

  // ---- tree utilities ----
  static std::string GetTransformPath(const engine::Transform* t);
  static engine::Transform* FindChildRecursive(engine::Transform* parent, std::string_view name);
  static void PrintChildrenRecursive(const engine::Transform* parent, int depth);

  void Start() override;
  void Update() override;
  static void DeclareMethods(engine::MethodTable& t);

 private:
  void BackKey();
  void TapCycle();
  void Press(engine::Vector3 screen);
  void Release(engine::Vector3 screen);
  // The row of the tap table for `name`; false when no row matches.
  bool RunTapRow(const std::string& name);
  bool RunShopRow(const std::string& name);
  bool RunSettingsRow(const std::string& name);
  void WorldMapEntry(engine::Routine (MainScene::*routine)());
  engine::Routine OpenCommonMap(int mapType, const char* enterLog, const char* failLog);
  void CloseDoor();
  void OpenDoor();
  void PlatformerEntry();
  // Every road out of the hub stores when it left and the chest's countdown:
  // the next hub start takes off the time away, and pays nothing twice.
  static void StoreLeaveTimes();
  void ShopEntry(int tab, bool selectionBump);
  void CarouselJump(const std::string& name);
  void MusicSwitch();
  void SoundSwitch();
  void MusicTab();
  void SoundTab();
  void OpenWebPage(const std::string& tab);
  void ChooseLanguage(int flag);
  void LanguageCheck();
  void BusyOverlayOn();
  void BusyOverlayOff();
  void DisableTab(int index);
  // Waits for the probe, then runs online or offline.
  engine::Routine AfterProbe(void (MainScene::*online)(), void (MainScene::*offline)());
  void LogoutSteps();
  void OfflinePopup();
  void Nothing() {}
  void MarkSettingsTab(int index, bool shown);
  bool BusyOverlayShown() const;
  engine::GameObject* ShopObject() const;

  // How far (world units, within its panel) a pressed list item may move
  // before the release: a finger that carried it along swiped the list.
  static constexpr float kCarriedBy = 0.3f;
  // The object the last ray hit, and where the pressed one stood in its panel.
  engine::Ref<engine::Transform> lastHit_;
  engine::Ref<engine::Transform> pressedHit_;
  engine::Vector3 pressedInPanel_{};
  bool CarriedBySwipe() const;

  bool entryRunning_ = false;
};

}  // namespace game::maps
