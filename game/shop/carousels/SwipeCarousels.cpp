/*
 * Links the carousels to the shop's selection and holds their shared reset. A layout passes its
 * control to ReportCentredItem, which stores the centred index for the open customise sub-tab and,
 * for item carousels, asks the shop for a preview.
 */
#include "game/shop/carousels/SwipeCarousels.h"

#include "engine/core/SceneManager.h"
#include "game/shop/ShopManagerFull.h"

namespace game::shop {

bool CarouselInMainScene() { return engine::SceneManager::GetActiveScene().buildIndex() == 1; }

void ReportCentredItem(int subTab, const SwipeControl& control, bool preview) {
  const int open = ShopManagerFull::AktivanCustomizationTab;
  // Sub-tab 0 accepts whichever of the three is open; a numbered carousel reports only while its
  // own is open, so it cannot overwrite another's selection.
  if (open < 1 || open > 3 || (subTab != 0 && open != subTab)) return;
  int& field = open == 1   ? ShopManagerFull::AktivanItemSesir
               : open == 2 ? ShopManagerFull::AktivanItemMajica
                           : ShopManagerFull::AktivanItemRanac;
  // With preview the list runs backwards: eight hats have maxValue 7, so currentValue 5 means hat
  // 2.
  const int centred = preview ? control.maxValue - control.currentValue : control.currentValue;
  // Layouts may report repeatedly; an unchanged index must not start another preview.
  if (field == centred) return;
  field = centred;
  if (!preview) return;
  if (ShopManagerFull* shop = ShopManagerFull::ShopObject.Get()) shop->PreviewItem();
}

void ResetCarouselSwitches() {
  for (bool* shown : {&ObjCustomization::Customization, &ObjCustomizationHats::CustomizationHats,
                      &ObjCustomizationShirts::CustomizationShirts,
                      &ObjCustomizationBackPacks::CustomizationBackPacks, &ObjFreeCoins::FreeCoins,
                      &ObjShop::Shop, &ObjPowerUps::PowerUps, &ObjLanguages::Languages,
                      &ObjLeaderboard::Leaderboard, &ObjSettingsTabs::SettingsTabs})
    *shown = false;
  for (bool* enabled :
       {&SwipeControlCustomization::controlEnabled, &SwipeControlCustomizationHats::controlEnabled,
        &SwipeControlCustomizationShirts::controlEnabled,
        &SwipeControlCustomizationBackPacks::controlEnabled, &SwipeControlFreeCoins::controlEnabled,
        &SwipeControlShop::controlEnabled, &SwipeControlPowerUps::controlEnabled,
        &SwipeControlLanguages::controlEnabled, &SwipeControlLeaderboard::controlEnabled,
        &SwipeControlSettingsTabs::controlEnabled})
    *enabled = false;
  // Input permission starts as true, unlike the switches above.
  SwipeControlCustomizationHats::allowInput = true;
}

void ObjSettingsTabs::ReconfigureAfterObjChanged() {
  // Six items start at 4, one item at 0. The cast comes before the subtraction because an unsigned
  // size would wrap below zero.
  Configure(std::max(static_cast<int>(obj.size()) - 2, 0));
}

}  // namespace game::shop
