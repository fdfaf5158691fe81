// The shop's four tabs, the customise sub-tabs, the power-up and banana
// purchases and the closing of the shop.
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/ShopCards.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/ShopMoney.h"
#include "game/shop/carousels/SwipeCarousels.h"

namespace game::shop {
namespace {

using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;
using frame::StagesParser;

// The button, panel and sub-tab tables are indexed by number minus one, so their orders must agree
// with each other and with the switches in LeaveTab and EnterTab. Tab 3 reads entry 2 of both tab
// tables, which gives "ButtonCustomize" and "3 Customize".
constexpr const char* kTabButtons[] = {"ButtonFreeCoins", "ButtonShop", "ButtonCustomize", "ButtonPowerUps"};
constexpr const char* kTabPanels[] = {"1 Free Coins", "2 Shop - BANANA", "3 Customize", "4 Power-Ups"};
constexpr const char* kSubTabButtons[] = {"1HatsShopTab", "2TShirtsShopTab", "3BackPackShopTab"};
// Yaw in degrees that the model turns towards for each sub-tab, in the order of kSubTabButtons.
constexpr float kSubTabTurns[] = {90, 150, 35};
constexpr int kMainScene = 1;
const engine::Color kOpenSubTab{0, 1, 0, 1};
const engine::Color kLiked{0.58f, 0.58f, 0.58f, 1};

// A null object or one without an Animation counts as having no clip, so callers can pass on a
// failed lookup unchecked.
bool HasClip(engine::Transform* obj, std::string_view clip) {
  auto* animation = obj ? obj->gameObject()->GetComponent<engine::Animation>() : nullptr;
  return animation && animation->GetState(clip);
}

// A panel without its own transition clips is shown and hidden at once.
void PanelArrives(engine::Transform* panel) {
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  cards::Play(panel, "TabDolazak");
}

// With a "TabOdlazak" clip the panel has to stay active, since hiding it here would cut the
// animation off; only a panel without the clip is switched off directly.
void PanelLeaves(engine::Transform* panel) {
  if (!panel) return;
  if (HasClip(panel, "TabOdlazak"))
    cards::Play(panel, "TabOdlazak");
  else
    panel->gameObject()->SetActive(false);
}

// Mixes the two rotations component by component and scales the result back to unit length. t = 0
// gives a, and t = 1 gives b or its negative, which is the same rotation.
engine::Quaternion Blend(engine::Quaternion a, engine::Quaternion b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q describe the same rotation, so a negative dot product flips b to make the turn take
  // the shorter way round.
  const float s = dot < 0 ? -1.0f : 1.0f;
  engine::Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                       a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A blend of zero length cannot be normalised; returning b avoids dividing by zero.
  return n > 0 ? engine::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

// Joins all three counters, so a purchase of one kind rewrites the whole record. The order is
// double coins, magnets, shields: "0#3#0" is three magnets and nothing else.
std::string PowerUpsRecord() {
  return std::to_string(StagesParser::powerup_doublecoins) + "#" +
         std::to_string(StagesParser::powerup_magnets) + "#" +
         std::to_string(StagesParser::powerup_shields);
}

}  // namespace

void ShopManagerFull::ShowCoins(bool adjust) {
  cards::SetText(CoinsNumber ? CoinsNumber->transform() : nullptr, "Coins Number",
                 std::to_string(StagesParser::currentMoney), adjust ? cards::Fit : cards::Keep);
}

// Ends the lock taken by PozoviTab, which schedules this method by its name as a string; renaming
// it means changing that string too.
void ShopManagerFull::MozeDaKliknePonovoNaTab() { mozeDaOtvoriSledeciTab = kliknuoJednomNaTab = true; }

// Takes the lock before looking at the number, so even a call for the open tab or an invalid one
// blocks further calls for a while. The coins display is refreshed in those cases as well, and
// only a real change goes on to LeaveTab and EnterTab.
void ShopManagerFull::PozoviTab(int RedniBrojTaba) {
  if (!mozeDaOtvoriSledeciTab || !kliknuoJednomNaTab) return;
  mozeDaOtvoriSledeciTab = kliknuoJednomNaTab = false;
  // Tab 3 locks for longer because its carousel is switched on 0.4 seconds after entry and the
  // model is moved then too; with 1.5 seconds, no tab change through here can overtake that
  // delayed call.
  Invoke("MozeDaKliknePonovoNaTab", RedniBrojTaba == 3 ? 1.5 : 0.75);
  // The first opening is stored once, together with the tutorial state, as two numbers joined by
  // "#", for instance "1#1".
  if (StagesParser::otvaraoShopNekad == 0) {
    StagesParser::otvaraoShopNekad = 1;
    PlayerPrefs::SetString(PlayerPrefsKeys::ODGLEDAO_TUTORIAL,
                           std::to_string(StagesParser::odgledaoTutorial) + "#" +
                               std::to_string(StagesParser::otvaraoShopNekad));
    PlayerPrefs::Save();
  }
  otvorenShop = true;
  // Has to come before EnterTab, which shows the holder of the active sub-tab again when tab 3 is
  // entered.
  if (CustomizationShirts) CustomizationShirts->SetActive(false);
  if (CustomizationBackPack) CustomizationBackPack->SetActive(false);
  ShowCoins(false);
  // Besides skipping a repeated entry, this keeps the number within 1 to 4, which LeaveTab and
  // EnterTab rely on when they index the tables.
  if (RedniBrojTaba == AktivanTab || RedniBrojTaba < 1 || RedniBrojTaba > 4) return;
  // AktivanTab is 0 once SkloniShop has run, and then there is no tab to leave.
  if (AktivanTab >= 1 && AktivanTab <= 4) LeaveTab(AktivanTab);
  AktivanTab = RedniBrojTaba;
  EnterTab(RedniBrojTaba);
}

// Expects a tab from 1 to 4: the default branch stands for tab 4, and the tables are read without
// a check.
void ShopManagerFull::LeaveTab(int tab) {
  switch (tab) {
    case 1: DeaktivirajFreeCoins(); break;
    case 2: DeaktivirajShopTab(); break;
    case 3: DeaktivirajCustomization(); break;
    default: DeaktivirajPowerUps(); break;
  }
  if (engine::GameObject* button = Named(kTabButtons[tab - 1]))
    cards::SpriteFrom(button->transform(), "ShopTab");
  PanelLeaves(cards::At(transform(), kTabPanels[tab - 1]));
  // Undoes the move made by AktivirajCustomization, so that MajmunBobo is back in its main place
  // while another tab is open.
  if (tab == 3 && MajmunBobo) MajmunBobo->transform()->SetPosition(MainScenaPozicija);
}

// The moment the carousel is switched on differs by tab: before the panel arrives for 2 and 4,
// right after it for 1, and 0.4 seconds later for 3.
void ShopManagerFull::EnterTab(int tab) {
  engine::Transform* panel = cards::At(transform(), kTabPanels[tab - 1]);
  if (tab == 1) {
    struct Like {
      std::string_view key;
      const char* page;
      const char* label;
    };
    for (const Like& like : {Like{PlayerPrefsKeys::LIKE_MIROWEN, "ShopFCMWLikePage", "Like Mirowen FC"},
                             Like{PlayerPrefsKeys::LIKE_TARVELON, "ShopFCVQLikePage", "Like Tarvelon FC"}}) {
      engine::Transform* t =
          cards::At(transform(), std::string("1 Free Coins/Free Coins Tabovi/") + like.page);
      // The mere presence of the key marks the page as liked; its value is not read.
      if (!t || !PlayerPrefs::HasKey(like.key)) continue;
      // The entry may carry a 2D or a 3D collider, so both kinds are looked for and disabled.
      if (auto* c = t->gameObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
      if (auto* c = t->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
      cards::Colour(t, "", kLiked);
      cards::Colour(t, like.label, kLiked);
    }
  }
  if (tab == 2) AktivirajShopTab();
  if (tab == 4) AktivirajPowerUps();
  if (tab == 3) {
    ColourSubTabButtons();
    // Sets all three holders, so exactly the active sub-tab's one is visible before the panel
    // comes in, whatever was shown before.
    for (int sub = 1; sub <= 3; ++sub) ShowHolder(sub, sub == AktivanCustomizationTab);
    ClearNewFlag(AktivanCustomizationTab);
  }
  if (engine::GameObject* button = Named(kTabButtons[tab - 1]))
    cards::SpriteFrom(button->transform(), "ShopTabSelected");
  PanelArrives(panel);
  if (tab == 1) AktivirajFreeCoins();
  if (tab == 3) {
    // Started by name, and it reads AktivanCustomizationTab when it fires, not now.
    Invoke("AktivirajCustomization", 0.4);
    cards::Play(cards::At(MajmunBobo.Get(), "VaziduZivivaz"), "Povlacenje");
    cards::Show(cards::At(MajmunBobo.Get(), ""), "ButterflyHolder", false);
  }
}

void ShopManagerFull::ColourSubTabButtons() {
  for (int sub = 1; sub <= 3; ++sub)
    if (engine::GameObject* button = Named(kSubTabButtons[sub - 1]))
      cards::Colour(button->transform(), "", sub == AktivanCustomizationTab ? kOpenSubTab : KakiBoja);
}

// The range is tested before the array is read, so a number outside 1 to 3 does nothing. The
// holders must keep the order of kSubTabButtons.
void ShopManagerFull::ShowHolder(int subTab, bool shown) {
  engine::GameObject* holders[] = {CustomizationHats.Get(), CustomizationShirts.Get(),
                                   CustomizationBackPack.Get()};
  if (subTab >= 1 && subTab <= 3 && holders[subTab - 1]) holders[subTab - 1]->SetActive(shown);
}

// Showing a sub-tab counts as having seen its new items. SkloniShop calls StoreUnlockRecord only
// when all three flags are down.
void ShopManagerFull::ClearNewFlag(int subTab) {
  if (subTab == 1) ImaNovihKapa = false;
  if (subTab == 2) ImaNovihMajica = false;
  if (subTab == 3) ImaNovihRanceva = false;
}

// Each chained assignment writes one comparison to both switches of a carousel, so sub-tab 2 turns
// the shirts on and the hats and backpacks off in the same pass. The model moves to its customise
// position even if the sub-tab is out of range.
void ShopManagerFull::AktivirajCustomization() {
  const int sub = AktivanCustomizationTab;
  if (sub >= 1 && sub <= 3) {
    ObjCustomizationHats::CustomizationHats = SwipeControlCustomizationHats::controlEnabled = sub == 1;
    ObjCustomizationShirts::CustomizationShirts = SwipeControlCustomizationShirts::controlEnabled = sub == 2;
    ObjCustomizationBackPacks::CustomizationBackPacks =
        SwipeControlCustomizationBackPacks::controlEnabled = sub == 3;
  }
  if (MajmunBobo) MajmunBobo->transform()->SetPosition(ShopCustomizationPozicija);
}

// Switching off the active sub-tab's pair is enough, because AktivirajCustomization leaves the
// other two off.
void ShopManagerFull::DeaktivirajCustomization() {
  switch (AktivanCustomizationTab) {
    case 1: ObjCustomizationHats::CustomizationHats = SwipeControlCustomizationHats::controlEnabled = false; break;
    case 2:
      ObjCustomizationShirts::CustomizationShirts = SwipeControlCustomizationShirts::controlEnabled = false;
      break;
    case 3:
      ObjCustomizationBackPacks::CustomizationBackPacks =
          SwipeControlCustomizationBackPacks::controlEnabled = false;
      break;
    default: break;
  }
}

void ShopManagerFull::AktivirajFreeCoins() { ObjFreeCoins::FreeCoins = SwipeControlFreeCoins::controlEnabled = true; }
void ShopManagerFull::DeaktivirajFreeCoins() {
  ObjFreeCoins::FreeCoins = SwipeControlFreeCoins::controlEnabled = false;
}
void ShopManagerFull::AktivirajShopTab() {
  engine::Log::Info("Aktiviraj Shop pozvan");
  ObjShop::Shop = SwipeControlShop::controlEnabled = true;
}
void ShopManagerFull::DeaktivirajShopTab() {
  engine::Log::Info("Deaktiviraj Shop pozvan");
  ObjShop::Shop = SwipeControlShop::controlEnabled = false;
}
void ShopManagerFull::AktivirajPowerUps() { ObjPowerUps::PowerUps = SwipeControlPowerUps::controlEnabled = true; }
void ShopManagerFull::DeaktivirajPowerUps() {
  ObjPowerUps::PowerUps = SwipeControlPowerUps::controlEnabled = false;
}

// Stops a change still under way before starting the next, as two routines would otherwise turn
// the same model towards different angles.
void ShopManagerFull::PozoviCustomizationTab(int RedniBrojCustomizationTaba) {
  StopRoutine("CustomizationTab");
  StartRoutine(CustomizationTab(RedniBrojCustomizationTaba), "CustomizationTab");
}

// Hides the old holder, pauses, shows the new one, turns the model and only then switches the
// carousels. AktivanCustomizationTab keeps its old value until the pause is over.
engine::Routine ShopManagerFull::CustomizationTab(int RedniBrojCustomizationTaba1) {
  const int requested = RedniBrojCustomizationTaba1;
  if (requested < 1 || requested > 3) co_return;
  // Also repairs an interrupted change: if 2 and then 1 are requested within the 0.15 second pause
  // while 1 is active, the first request has already hidden holder 1, and this branch shows it and
  // recolours the buttons.
  if (requested == AktivanCustomizationTab) {
    Evaluated(requested) = 999;
    ColourSubTabButtons();
    ShowHolder(requested, true);
    AktivirajCustomization();
    co_return;
  }
  if (engine::GameObject* button = Named(kSubTabButtons[AktivanCustomizationTab - 1]))
    cards::Colour(button->transform(), "", KakiBoja);
  ShowHolder(AktivanCustomizationTab, false);
  ClearNewFlag(AktivanCustomizationTab);
  co_await engine::WaitForSeconds{0.15};
  AktivanCustomizationTab = requested;
  Evaluated(requested) = 999;
  ColourSubTabButtons();
  ShowHolder(requested, true);
  ClearNewFlag(requested);
  const engine::Quaternion target = engine::Quaternion::Euler(0, kSubTabTurns[requested - 1], 0);
  engine::Transform* model = cards::At(MajmunBobo.Get(), "VaziduZivivaz");
  // t grows at half speed, so reaching 0.3 takes about 0.6 seconds. Each frame blends from the
  // rotation reached so far, which makes the steps add up, but t stays below 0.3 and the target
  // itself is never set.
  for (float t = 0; t < 0.3f; t += 0.5f * static_cast<float>(engine::Time::deltaTime())) {
    if (model) model->SetRotation(Blend(model->rotation(), target, t));
    co_await engine::NextFrame{};
  }
  AktivirajCustomization();
}

// Shared by all four purchases. The counter is passed by reference and must be the one that
// belongs to the key, since PowerUpsRecord reads the static counters and not this argument. A
// refused payment returns before the display or ServerUpdate is touched.
bool ShopManagerFull::BuyPowerUp(int price, int& counter, engine::Transform* shown,
                                 std::string_view key) {
  // The coins and the counter land in one commit.
  const bool paid = ShopMoney::Spend(price, [&] {
    // Raised before the record is built, so that the stored text holds the new amount.
    ++counter;
    if (key == PlayerPrefsKeys::TOTAL_BANANAS)
      PlayerPrefs::SetInt(key, counter);
    else
      PlayerPrefs::SetString(key, PowerUpsRecord());
  });
  if (!paid) {
    NotEnoughCoins();
    return false;
  }
  cards::Play(shown, "BoughtPowerUp");  // the coins display follows the payment
  cards::SetText(shown, "Number", std::to_string(counter), cards::Fit);
  StagesParser::ServerUpdate = 1;
  return true;
}

void ShopManagerFull::NotEnoughCoins() {
  cards::Play(CoinsNumber ? CoinsNumber->transform() : nullptr, "Not Enough Coins");
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_NoMoreCoins();
}

engine::Transform* ShopManagerFull::NamedTransform(std::string_view name) {
  engine::GameObject* obj = Named(name);
  return obj ? obj->transform() : nullptr;
}

void ShopManagerFull::KupiDoubleCoins() {
  BuyPowerUp(PowerUpPrice(0), StagesParser::powerup_doublecoins, NamedTransform("Double Coins Number"),
             PlayerPrefsKeys::POWER_UPS);
}
void ShopManagerFull::KupiMagnet() {
  BuyPowerUp(PowerUpPrice(1), StagesParser::powerup_magnets, NamedTransform("Magnet Number"),
             PlayerPrefsKeys::POWER_UPS);
}
void ShopManagerFull::KupiShield() {
  BuyPowerUp(PowerUpPrice(2), StagesParser::powerup_shields, NamedTransform("Shield Number"),
             PlayerPrefsKeys::POWER_UPS);
}
// Unlike the power-ups, the price comes straight from StagesParser and the count is stored as an
// integer under its own key.
void ShopManagerFull::KupiBananu() {
  BuyPowerUp(StagesParser::bananaCost, StagesParser::currentBananas, cards::At(transform(), kBananaNumber),
             PlayerPrefsKeys::TOTAL_BANANAS);
}

// k is 0 for double coins, 1 for the magnet and 2 for the shield. The store's price is also used
// when the list has an entry but Coins yields no value for it.
int ShopManagerFull::PowerUpPrice(int k) const {
  // Before the price list is read the store's prices stand.
  const int costs[] = {StagesParser::cost_doublecoins, StagesParser::cost_magnet, StagesParser::cost_shield};
  if (k >= static_cast<int>(CoinsPowerUps.size())) return costs[k];
  return ShopPriceList::Coins(CoinsPowerUps[k]).value_or(costs[k]);
}

// Puts the model and all carousels back, settles the unlock state and plays the shop out. The
// numbers of the open tab and items are reset last, because the steps before still need AktivanTab
// to find the button and panel.
void ShopManagerFull::SkloniShop() {
  engine::Transform* model = cards::At(MajmunBobo.Get(), "VaziduZivivaz");
  if (sceneIndex == kMainScene) {
    cards::Play(model, "Idle Main Screen");
    cards::Show(cards::At(MajmunBobo.Get(), ""), "ButterflyHolder", true);
    SeatedWings(AktivanRanac);
  }
  otvorenShop = false;
  OcistiPreview();
  DeaktivirajCustomization();
  if (MajmunBobo) MajmunBobo->transform()->SetPosition(MainScenaPozicija);
  if (model) model->SetRotation(engine::Quaternion::Euler(0, 104, 0));
  DeaktivirajFreeCoins();
  DeaktivirajPowerUps();
  DeaktivirajShopTab();
  // Must precede the loop, which falls back on k.old for a category without new items.
  ReadOldUnlocks();
  for (int sub = 1; sub <= 3; ++sub) {
    // The unlocked share is rounded down and reduced by one: a share of 0.5 of 7 items gives 3.5,
    // then 3, then 2. A share of zero gives -1.
    Category k = Kategorija(sub);
    k.last = k.imaNovih ? static_cast<int>(std::floor(ProcenatOtkljucan * static_cast<float>(k.count))) - 1
                        : k.old;
  }
  if (!ImaNovihKapa && !ImaNovihMajica && !ImaNovihRanceva) StoreUnlockRecord();
  ProveriStanjeCelogShopa();
  cards::Play(transform(), "MeniOdlazak");
  if (AktivanTab >= 1 && AktivanTab <= 4) {
    if (engine::GameObject* button = Named(kTabButtons[AktivanTab - 1]))
      cards::SpriteFrom(button->transform(), "ShopTab");
    // The open panel leaves with the shop where it has no clip of its own.
    engine::Transform* panel = cards::At(transform(), kTabPanels[AktivanTab - 1]);
    if (!HasClip(panel, "TabOdlazak")) PanelLeaves(panel);
  }
  // With 0 here, the next opening treats any of the four tabs as a change and enters it fully.
  AktivanTab = 0;
  AktivanItemSesir = AktivanItemMajica = AktivanItemRanac = 998;
}

}  // namespace game::shop
