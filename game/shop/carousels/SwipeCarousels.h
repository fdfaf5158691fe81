/*
 * Defines each carousel as a pair of types: a control that answers whether it is enabled, and a
 * layout that names its visibility switch and its CarouselKind. The switches are static, so they
 * belong to the type, not to an object, and keep their values when a scene's objects go;
 * ResetCarouselSwitches puts them back. The customise layouts also define Report, which passes the
 * centred position on to ReportCentredItem and so to ShopManagerFull.
 */
#pragma once
// The ten carousels, each a controller and a layout: the shop's tabs and
// customise sub-tabs, and the main scene's language, leaderboard and
// settings panels. Owners show one by setting both class-wide switches.
//
//   ObjCustomizationHats::CustomizationHats = true;
//   SwipeControlCustomizationHats::controlEnabled = true;
//   ObjCustomizationHats::swipeCtrl->currentValue = hats - 3;   // centre "Hats 3"
#include "game/shop/carousels/SwipeControl.h"
#include "game/shop/carousels/SwipeLayout.h"

namespace game::shop {

// ---- controllers ----

template <class Tag>
class SwipeControlOf : public engine::Behaviour<SwipeControlOf<Tag>, SwipeControl> {
 public:
  // One flag per Tag: the tag structs are only declared, to make each alias a separate type with
  // its own static. Without distinct tags, enabling one carousel would enable the others.
  inline static bool controlEnabled = false;
  // Lets code that holds a plain SwipeControl read the flag of the concrete type.
  bool ControlEnabled() const override { return controlEnabled; }
};

using SwipeControlCustomization = SwipeControlOf<struct CustomizationTag>;
using SwipeControlCustomizationShirts = SwipeControlOf<struct CustomizationShirtsTag>;
using SwipeControlCustomizationBackPacks = SwipeControlOf<struct CustomizationBackPacksTag>;
using SwipeControlFreeCoins = SwipeControlOf<struct FreeCoinsTag>;
using SwipeControlShop = SwipeControlOf<struct ShopTag>;
using SwipeControlPowerUps = SwipeControlOf<struct PowerUpsTag>;
using SwipeControlLanguages = SwipeControlOf<struct LanguagesTag>;
using SwipeControlLeaderboard = SwipeControlOf<struct LeaderboardTag>;
using SwipeControlSettingsTabs = SwipeControlOf<struct SettingsTabsTag>;

// The hats carousel's input switch is class-wide: the island map's shop
// tutorial turns it back on.
class SwipeControlCustomizationHats
    : public engine::Behaviour<SwipeControlCustomizationHats, SwipeControl> {
 public:
  inline static bool controlEnabled = false;
  // Separate from controlEnabled, so input can be held back while the carousel stays enabled. It
  // starts as true, so only code that blocks swipes has to touch it.
  inline static bool allowInput = true;
  bool ControlEnabled() const override { return controlEnabled; }
  bool InputAllowed() const override { return allowInput; }
};

// ---- layouts ----

// The customise layouts report the centred item of their sub-tab to the shop.
void ReportCentredItem(int subTab, const SwipeControl& control, bool preview);
// Every carousel hidden and its input off, as in a fresh process.
void ResetCarouselSwitches();

// Shared by hats, shirts and backpacks. Descending order is why their reports count back from
// maxValue.
constexpr CarouselKind kCustomise{CarouselKind::Descending, CarouselKind::Real, CarouselKind::LeftHalf,
                                  1, false, true};
// Differs from kCustomise in the second and third values: positions are Unchanged and the press
// area is the WholeScreen.
constexpr CarouselKind kShopTab{CarouselKind::Descending, CarouselKind::Unchanged,
                                CarouselKind::WholeScreen, 1, false, true};
// As kShopTab, except for the 2 and the last flag.
constexpr CarouselKind kMainPanel{CarouselKind::Descending, CarouselKind::Unchanged,
                                  CarouselKind::WholeScreen, 2, false, false};

// Unlike the three item carousels below, this one accepts any open customise sub-tab and never
// triggers a preview.
class ObjCustomization : public SwipeLayoutOf<ObjCustomization, SwipeControlCustomization> {
 public:
  inline static bool Customization = false;
  // Returns a reference, so shared code can reach each layout's differently named flag under one
  // name.
  static bool& Switch() { return Customization; }
  // Ascending here goes with the report below, which takes currentValue itself as the index.
  static constexpr CarouselKind kKind{CarouselKind::Ascending, CarouselKind::RealNearCentre,
                                      CarouselKind::LeftHalf, 1, true, true};
  // Not virtual: the base template receives this class as an argument and can call it by its
  // concrete type.
  void Report(const SwipeControl& c) { ReportCentredItem(0, c, false); }
};

class ObjCustomizationHats
    : public SwipeLayoutOf<ObjCustomizationHats, SwipeControlCustomizationHats, true> {
 public:
  inline static bool CustomizationHats = false;
  static bool& Switch() { return CustomizationHats; }
  static constexpr CarouselKind kKind = kCustomise;
  // The 1 must match the hats value of AktivanCustomizationTab; with another number the report
  // would be dropped while hats are open.
  void Report(const SwipeControl& c) { ReportCentredItem(1, c, true); }
};

class ObjCustomizationShirts
    : public SwipeLayoutOf<ObjCustomizationShirts, SwipeControlCustomizationShirts, true> {
 public:
  inline static bool CustomizationShirts = false;
  static bool& Switch() { return CustomizationShirts; }
  static constexpr CarouselKind kKind = kCustomise;
  // Sub-tab 2 selects AktivanItemMajica as the field to write.
  void Report(const SwipeControl& c) { ReportCentredItem(2, c, true); }
};

class ObjCustomizationBackPacks
    : public SwipeLayoutOf<ObjCustomizationBackPacks, SwipeControlCustomizationBackPacks, true> {
 public:
  inline static bool CustomizationBackPacks = false;
  static bool& Switch() { return CustomizationBackPacks; }
  static constexpr CarouselKind kKind = kCustomise;
  // Sub-tab 3 selects AktivanItemRanac as the field to write.
  void Report(const SwipeControl& c) { ReportCentredItem(3, c, true); }
};

// Has no Report of its own, so centring an item here does not change the customise selection.
class ObjFreeCoins : public SwipeLayoutOf<ObjFreeCoins, SwipeControlFreeCoins> {
 public:
  inline static bool FreeCoins = false;
  static bool& Switch() { return FreeCoins; }
  static constexpr CarouselKind kKind = kShopTab;
};

class ObjShop : public SwipeLayoutOf<ObjShop, SwipeControlShop> {
 public:
  inline static bool Shop = false;
  static bool& Switch() { return Shop; }
  static constexpr CarouselKind kKind = kShopTab;
};

class ObjPowerUps : public SwipeLayoutOf<ObjPowerUps, SwipeControlPowerUps> {
 public:
  inline static bool PowerUps = false;
  static bool& Switch() { return PowerUps; }
  static constexpr CarouselKind kKind = kShopTab;
};

class ObjLanguages : public SwipeLayoutOf<ObjLanguages, SwipeControlLanguages> {
 public:
  inline static bool Languages = false;
  static bool& Switch() { return Languages; }
  static constexpr CarouselKind kKind = kMainPanel;
};

class ObjLeaderboard : public SwipeLayoutOf<ObjLeaderboard, SwipeControlLeaderboard, true> {
 public:
  inline static bool Leaderboard = false;
  static bool& Switch() { return Leaderboard; }
  static constexpr CarouselKind kKind = kMainPanel;
  // maxXPos is inherited, so it is set in the constructor body, before any later step can read it.
  ObjLeaderboard() { maxXPos = 55; }
};

class ObjSettingsTabs : public SwipeLayoutOf<ObjSettingsTabs, SwipeControlSettingsTabs> {
 public:
  inline static bool SettingsTabs = false;
  static bool& Switch() { return SettingsTabs; }
  static constexpr CarouselKind kKind = kMainPanel;
  // Overrides the inherited maxXPos for this list alone; the other panels keep their own value.
  ObjSettingsTabs() { maxXPos = 40; }
  // After the main scene replaced `obj`: the list jumps to its new start.
  void ReconfigureAfterObjChanged();
};

}  // namespace game::shop
