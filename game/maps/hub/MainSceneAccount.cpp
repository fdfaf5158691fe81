// The hub's progress and tutorial resets, the busy overlay, the
// connectivity-gated taps and the log-out.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/MainScene.h"
#include "game/net/ProtobuffManager.h"

namespace game::maps {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::CheckInternetConnection;
using frame::PlayerPrefsKeys;
using frame::StagesParser;

// ---- busy overlay ----

void MainScene::BusyOverlayOn() {
  // The holder only positions the overlay; the overlay itself is its first child. A scene without
  // the holder, or a holder without children, makes this call do nothing.
  GameObject* holder = GameObject::Find("Loading Buffer HOLDER");
  if (!holder) return;
  // The holder is centred on the main camera in x and y but keeps its own z, so its depth among
  // the other objects does not change. Without a main camera it stays where it was.
  if (engine::Camera* camera = engine::Camera::main()) {
    const engine::Vector3 c = camera->transform()->position();
    holder->transform()->SetPosition({c.x, c.y, holder->transform()->position().z});
  }
  if (holder->transform()->childCount() == 0) return;
  GameObject* overlay = holder->transform()->GetChild(0)->gameObject();
  overlay->SetActive(true);
  if (auto* animator = overlay->GetComponent<engine::Animator>())
    animator->Play("LoadingBufferUlazAnimation");
}

void MainScene::BusyOverlayOff() {
  // When the parser exists, closing the overlay is left to it. The direct way below hides the same
  // first child that BusyOverlayOn showed.
  if (StagesParser* parser = StagesParser::Instance()) {
    parser->UgasiLoading();
    return;
  }
  GameObject* holder = GameObject::Find("Loading Buffer HOLDER");
  if (holder && holder->transform()->childCount() > 0)
    holder->transform()->GetChild(0)->gameObject()->SetActive(false);
}

// ---- resets ----

void MainScene::ResetProgress() {
  BusyOverlayOn();
  const int levels = StagesParser::kLevels;
  // One record per level, joined by "_" and with fields split by "#". Level 1 gets 0 in its second
  // field and the others get -1, so three levels would give "1#0#0_2#-1#0_3#-1#0".
  std::string text = "1#0#0";
  for (int i = 2; i <= levels; ++i) text += "_" + std::to_string(i) + "#-1#0";
  // The array in memory is filled from the very text that is stored, so the two cannot disagree.
  // The loop above starts at 2, so the text has one record for each index read here.
  const auto records = engine::Strings::Split(text, '_');
  for (int i = 0; i < levels; ++i) StagesParser::allLevels[i] = records[i];
  PlayerPrefs::SetString(PlayerPrefsKeys::ALL_LEVELS, text);
  StagesParser::currentPoints = 0;
  PlayerPrefs::SetInt(PlayerPrefsKeys::TOTAL_POINTS, 0);
  StagesParser::lastUnlockedWorldIndex = 0;
  // The count is capped at kWorlds, so a larger totalSets cannot drive the loops past that many
  // worlds.
  const int sets = std::min<int>(StagesParser::totalSets, StagesParser::kWorlds);
  for (int i = 0; i < sets; ++i) StagesParser::unlockedWorlds[i] = false;
  // World 0 must be reopened after the loop, which has just locked it with the rest.
  StagesParser::unlockedWorlds[0] = true;
  for (int i = 0; i < sets; ++i) {
    StagesParser::trenutniNivoNaOstrvu[i] = 1;
    PlayerPrefs::SetInt(PlayerPrefsKeys::GetTrenutniNivoNaOstrvuKey(i), 1);
  }
  // Runs after allLevels has been rewritten and before currentStarsNEW is stored, so the saved
  // count is the one after the reset.
  StagesParser::RecountTotalStars();
  // The stored star count and the lessons' own records go with the levels.
  PlayerPrefs::SetInt(PlayerPrefsKeys::CURRENT_STARS, StagesParser::currentStarsNEW);
  // Captures nothing from this scene, so it can run after ResetProgress has returned. It saves for
  // itself because a late callback misses the Save at the end of the method. A null table deletes
  // nothing.
  auto forget = [](std::shared_ptr<const Configs::MapLevels> levels) {
    if (!levels) return;
    for (const Configs::MapLevelsData& row : levels->mDataMap.values()) {
      PlayerPrefs::DeleteKey(PlayerPrefsKeys::GetMathSelUnlockKey(row.id));
      PlayerPrefs::DeleteKey("MapLevel_FinishTime_" + std::to_string(row.id));
    }
    PlayerPrefs::Save();
  };
  auto& configs = frame::ConfigManager::Instance();
  // A table already in memory is handled at once; otherwise the same function is passed on as the
  // load's callback.
  if (auto levels = configs.Get<Configs::MapLevels>()) forget(levels);
  else configs.GetOrLoadConfigAsync<Configs::MapLevels>(forget);
  PlayerPrefs::Save();
  BusyOverlayOff();
}

void MainScene::ResetTutorials() {
  StagesParser::odgledaoTutorial = 0;
  StagesParser::currSetIndex = 0;
  StagesParser::currStageIndex = 0;
  // Two values share this key. The tutorial part goes back to 0 while the shop part is written
  // again from memory, so with otvaraoShopNekad at 1 the text is "0#1".
  PlayerPrefs::SetString(PlayerPrefsKeys::ODGLEDAO_TUTORIAL,
                         "0#" + std::to_string(StagesParser::otvaraoShopNekad));
  PlayerPrefs::Save();
}

// ---- connectivity ----

engine::Routine MainScene::AfterProbe(void (MainScene::*online)(), void (MainScene::*offline)()) {
  CheckInternetConnection* probe = CheckInternetConnection::Instance();
  if (!probe) {
    engine::Log::Warning("[MainScene] no connectivity probe in the scene");
    co_return;
  }
  // The probe may be destroyed while this routine is suspended. The reference is tested after the
  // wait, and if it is gone neither handler runs.
  engine::Ref<CheckInternetConnection> held(probe);
  const bool reached = co_await probe->LatestOnline();
  if (!held) co_return;
  (this->*(reached ? online : offline))();
}

void MainScene::OfflinePopup() {
  if (CheckInternetConnection* probe = CheckInternetConnection::Instance()) probe->openPopup();
}

engine::Routine MainScene::checkConnectionForAutologin() {
  // The probe's answer is awaited, but neither result leads to a step.
  return AfterProbe(&MainScene::Nothing, &MainScene::Nothing);
}
engine::Routine MainScene::checkConnectionForLeaderboardLogin() {
  return AfterProbe(&MainScene::Nothing, &MainScene::OfflinePopup);
}
engine::Routine MainScene::checkConnectionForPageLike() {
  return AfterProbe(&MainScene::Nothing, &MainScene::OfflinePopup);
}
engine::Routine MainScene::checkConnectionForLogout() {
  // Log-out steps start only after the probe has reported a connection; offline, the popup opens
  // and the session is left as it is.
  return AfterProbe(&MainScene::LogoutSteps, &MainScene::OfflinePopup);
}

// ---- log-out ----

void MainScene::LogoutSteps() {
  // Log-out ends in two stages. This flag stays set until the settings panel closes, when
  // ProveraZaLogoutZbogDugmica does the rest.
  logoutKliknut = true;
  DisableTab(5);
  BusyOverlayOn();
  DeaktivirajLeaderboard();
  StartRoutine(DoLogout());
  ResetFriendsList();
}

engine::Routine MainScene::DoLogout() {
  // The overlay was switched on in the same step that started this routine. Without the frame's
  // wait it could be switched off again before it was ever drawn.
  co_await engine::NextFrame{};
  // The next child on this device must not act as the one who left.
  net::ProtobuffManager::Instance().ClearCachedAuth();
  BusyOverlayOff();
}

void MainScene::ProveraZaLogoutZbogDugmica() {
  if (!logoutKliknut) return;
  // Cleared first, so closing the settings again does not repeat the clean-up until another
  // log-out sets it.
  logoutKliknut = false;
  if (PlayerPrefs::GetInt(PlayerPrefsKeys::LOGOVAN, 0) == 1) PlayerPrefs::SetInt(PlayerPrefsKeys::LOGOVAN, 0);
  ResetFriendsList();
  // PromeniZastavu marks a chosen flag only while this key exists, so the mark stays away until
  // ChooseLanguage writes the key again.
  PlayerPrefs::DeleteKey(PlayerPrefsKeys::JEZIK_PROMENJEN);
  PlayerPrefs::Save();
}

}  // namespace game::maps
