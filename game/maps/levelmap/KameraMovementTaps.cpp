// The island map's tap table: the map's own rows, the shop overlay's rows and
// the online buttons, which check the connection before they act.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/carousels/SwipeCarousels.h"

namespace game::maps {

using frame::CheckInternetConnection;
using frame::PlaySounds;
using frame::StagesParser;
using shop::ShopManagerFull;

namespace {

void OpenLevelSound() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
}
void BackSound() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_GoBack();
}
// rfind limited to position 0 can match only at the very front, so the rest of a long name is not
// searched.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A tap on "Hats 3" turns the carousel to that item; the longest number wins.
template <class Carousel>
void TurnCarousel(const std::string& name, const char* kind,
                  const std::vector<engine::Ref<engine::GameObject>>& items) {
  // Items are numbered from 1, while the carousel counts from the other end: with 3 items, "Hats
  // 1" gives currentValue 2 and "Hats 3" gives 0.
  int count = static_cast<int>(items.size());
  // The loop runs on after a match because "Hats 12" also starts with "Hats 1": with 12 items, k =
  // 1 writes 11 first, then k = 12 overwrites it with 0.
  for (int k = 1; k <= count; ++k)
    if (StartsWith(name, (std::string(kind) + " " + std::to_string(k)).c_str()))
      if (auto* swipe = Carousel::swipeCtrl.Get()) swipe->currentValue = count - k;
}

// The probe's popup, when the scene has a probe.
struct Probe {
  static void OpenNoConnection() {
    if (auto* p = CheckInternetConnection::Instance()) p->openPopup();
  }
};

}  // namespace

// Rows are tried from top to bottom and the first match wins. OnlineRow sees a name only when
// ShopRow has returned false, and a name that none of them knows does nothing. "Friends Level"
// names get past the first test because "Level" must stand at the front.
void KameraMovement::Dispatch(const std::string& name) {
  if (StartsWith(name, "Level")) {
    LevelTapped(name);
  } else if (name == "ButtonBackToWorlds") {
    LeaveForWorlds();
  } else if (name == "Button_UnlockBonusYES") {
    UnlockBonus();
  } else if (name == "Button_UnlockBonusNO") {
    ClosePopup("UNLOCK HOLDER/AnimationHolderGlavni");
    makniPopup = 0;
  } else if (name == "Button_WatchVideoYES") {
    BackSound();
    // State 9 makes the back key answer BackToTv while the check runs. It is set before the
    // routine starts, so it cannot overwrite the 0 that the routine writes on success.
    makniPopup = 9;
    StartRoutine(checkConnectionForTelevizor());
  } else if (name == "Button_WatchVideoNO") {
    BackSound();
    ClosePopup("WATCH VIDEO HOLDER/AnimationHolderGlavni");
    makniPopup = 0;
    // With televizorIzabrao set, a refusal just closes the offer and clears both flags; otherwise
    // it sets prejasiTelevizor and the walk goes on. checkConnectionForTelevizor makes the same
    // split after an accepted offer.
    if (televizorIzabrao) {
      televizorIzabrao = prejasiTelevizor = false;
    } else {
      prejasiTelevizor = true;
      WalkOn();
    }
  } else if (name == "Button_MissionCancel") {
    BackSound();
    ClosePopup("MISSION HOLDER/AnimationHolderGlavni");
    makniPopup = 0;
    ocistiMisije();
    prejasiTelevizor = false;
  } else if (name == "Button_MissionPlay") {
    Play();
  } else if (name == "Button_CollectReward") {
    CollectReward();
  } else if (StartsWith(name, "Bonus_")) {
    OfferBonus(name);
  } else if (!ShopRow(name)) {
    OnlineRow(name);
  }
}

bool KameraMovement::ShopRow(const std::string& name) {
  ShopManagerFull* shop = ShopManagerFull::ShopObject.Get();
  // Shared ending of the shop rows: a missing shop skips the action, but the sound still follows
  // and the tap still counts as handled, so Dispatch does not go on to OnlineRow.
  auto act = [&](auto&& action) {
    if (shop) action(*shop);
    OpenLevelSound();
    return true;
  };
  if (name == "ButtonBackShop") {
    makniPopup = 0;
    return act([](ShopManagerFull& s) { s.SkloniShop(); });
  }
  if (name == "ButtonCustomize") return act([](ShopManagerFull& s) { s.PozoviTab(3); });
  if (name == "ButtonFreeCoins") return act([](ShopManagerFull& s) { s.PozoviTab(1); });
  if (name == "ButtonPowerUps") return act([](ShopManagerFull& s) { s.PozoviTab(4); });
  if (name == "ButtonShop") return act([](ShopManagerFull& s) { s.PozoviTab(2); });
  // The position in this table gives the tab number: index 0, the hats, opens customization tab 1.
  // Each row also points at the static counter to be raised.
  const std::pair<const char*, int*> subTabs[] = {{"1HatsShopTab", &ShopManagerFull::AktivanItemSesir},
                                                   {"2TShirtsShopTab", &ShopManagerFull::AktivanItemMajica},
                                                   {"3BackPackShopTab", &ShopManagerFull::AktivanItemRanac}};
  for (int k = 0; k < 3; ++k)
    if (name == subTabs[k].first)
      return act([&](ShopManagerFull& s) {
        // The customization is deactivated first, and the counter is raised before
        // PozoviCustomizationTab runs, so code called from there already finds the new value.
        s.DeaktivirajCustomization();
        ++*subTabs[k].second;
        s.PozoviCustomizationTab(k + 1);
      });
  if (StartsWith(name, "Hats"))
    return act([&](ShopManagerFull& s) { TurnCarousel<shop::ObjCustomizationHats>(name, "Hats", s.HatsObjects); });
  if (StartsWith(name, "Shirts"))
    return act([&](ShopManagerFull& s) { TurnCarousel<shop::ObjCustomizationShirts>(name, "Shirts", s.ShirtsObjects); });
  if (StartsWith(name, "BackPacks"))
    return act([&](ShopManagerFull& s) {
      TurnCarousel<shop::ObjCustomizationBackPacks>(name, "BackPacks", s.BackPacksObjects);
    });
  if (name == "ClearAll") return act([](ShopManagerFull& s) { s.OcistiMajmuna(); });
  if (name == "Preview Button")
    return act([](ShopManagerFull& s) {
      if (ShopManagerFull::PreviewState) s.PreviewItem();
    });
  if (name == "Buy Button") {
    // Tested before KupiItem is called, so the decision rests on the button state at the moment of
    // the tap. The purchase then goes ahead as in any other popup state.
    if (makniPopup == 6 && ShopManagerFull::BuyButtonState == 2) FinishShopTutorial();
    return act([](ShopManagerFull& s) { s.KupiItem(); });
  }
  if (name == "Shop Banana") return act([](ShopManagerFull& s) { s.KupiBananu(); });
  if (name == "Shop POWERUP Double Coins") return act([](ShopManagerFull& s) { s.KupiDoubleCoins(); });
  if (name == "Shop POWERUP Magnet") return act([](ShopManagerFull& s) { s.KupiMagnet(); });
  if (name == "Shop POWERUP Shield") return act([](ShopManagerFull& s) { s.KupiShield(); });
  return false;
}

// Rows that start a check first set makniPopup to 8, the state in which the back key answers
// CloseCheck. The result says whether the name was known; Dispatch has no further table to try and
// drops it.
bool KameraMovement::OnlineRow(const std::string& name) {
  if (name == "FB Login") {
    makniPopup = 8;
    StartRoutine(checkConnectionForLoginButton());
  } else if (StartsWith(name, "Friends Level")) {
    makniPopup = 8;
    StartRoutine(checkConnectionForInviteFriend());
  } else if (name == "Button_CheckOK") {
    makniPopup = 0;
    CloseNoConnection();
  } else if (name == "ShopFCMWLikePage" || name == "ShopFCVQLikePage") {
    makniPopup = 8;
    StartRoutine(checkConnectionForPageLike());
  } else if (name == "ShopFCWatchVideo") {
    makniPopup = 8;
    StartRoutine(checkConnectionForWatchVideo());
  } else {
    return false;
  }
  return true;
}

void KameraMovement::CloseNoConnection() {
  if (auto* probe = CheckInternetConnection::Instance()) probe->StartRoutine(probe->ClosePopup());
}

void KameraMovement::CollectReward() {
  DodeliNagrade();
  BackSound();
  ClosePopup("REWARD HOLDER/AnimationHolderGlavni");
  if (engine::GameObject* blocker = Gui("REWARD HOLDER/AnimationHolderGlavni/PomocniColliderKodOtvaranjaKovcega"))
    blocker->transform()->SetLocalScale({0, 0, 0});
  makniPopup = 0;
}

namespace {
// Whether the device is online; no probe in the scene counts as offline.
// Once a check has finished, a tap acts at once on the last answer while a
// new check runs on.
engine::Task<bool> AwaitProbe() {
  auto* probe = CheckInternetConnection::Instance();
  if (!probe) co_return false;
  co_return co_await probe->LatestOnline();
}
}  // namespace

engine::Routine KameraMovement::checkConnectionForLoginButton() {
  if (!co_await AwaitProbe()) {
    Probe::OpenNoConnection();
    co_return;
  }
  ShopManagerFull::ShopInicijalizovan = false;
  OpenLevelSound();
}

engine::Routine KameraMovement::checkConnectionForInviteFriend() {
  co_await AwaitProbe();
  Probe::OpenNoConnection();  // inviting needs a service the game does not have
}

engine::Routine KameraMovement::checkConnectionForPageLike() {
  if (!co_await AwaitProbe()) Probe::OpenNoConnection();
}

engine::Routine KameraMovement::checkConnectionForWatchVideo() {
  const bool online = co_await AwaitProbe();
  // The probe is looked up again after the wait, because the object may have gone in the meantime.
  auto* probe = CheckInternetConnection::Instance();
  if (!probe) co_return;
  if (online) probe->NoVideosAvailable_OpenPopup();
  else probe->openPopup();
}

engine::Routine KameraMovement::checkConnectionForTelevizor() {
  // Offline, makniPopup keeps the 9 set by Dispatch, the offer is not closed here and nothing is
  // recorded as watched.
  if (!co_await AwaitProbe()) {
    Probe::OpenNoConnection();
    co_return;
  }
  ClosePopup("WATCH VIDEO HOLDER/AnimationHolderGlavni");
  makniPopup = 0;
  RecordWatchedTv(StagesParser::currSetIndex, trenutniTelevizor);
  // Televisions are numbered from 1 and the list from 0, so television 1 is Televizori[0]; a
  // trenutniTelevizor of 0 gives -1 and is stopped by the range check.
  int index = trenutniTelevizor - 1;
  if (index >= 0 && index < static_cast<int>(Televizori.size()))
    if (engine::GameObject* tv = Televizori[index].Get()) tv->SetActive(false);
  if (televizorIzabrao) {
    televizorIzabrao = false;
    co_return;
  }
  WalkOn();
}

}  // namespace game::maps
