// The shop's tabs, customise sub-tabs, previews and purchases.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/carousels/ObjCustomization.h"

namespace game::shop {
namespace {

using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;
using frame::StagesParser;

constexpr const char* kTabs[] = {"1 Free Coins", "2 Bananas", "3 Customize", "4 Power Ups"};
constexpr const char* kSubTabs[] = {"1Hats", "2Shirts", "3BackPack"};

void Show(engine::Transform* root, const std::string& path, bool shown) {
  if (engine::Transform* t = root->Find(path)) t->gameObject()->SetActive(shown);
}

void PlayClip(engine::GameObject* obj, const char* clip) {
  if (auto* animation = obj->GetComponent<engine::Animation>())
    if (animation->GetState(clip)) animation->Play(clip);
}

std::string Join(const std::vector<int>& owned) {
  std::string out;
  for (std::size_t i = 0; i < owned.size(); ++i) out += (i ? "#" : "") + std::to_string(owned[i]);
  return out;
}

}  // namespace

std::vector<int>& ShopManagerFull::Owned(int subTab) {
  return subTab == 1 ? SveStvariZaOblacenjeHats
         : subTab == 2 ? SveStvariZaOblacenjeShirts
                       : SveStvariZaOblacenjeBackPack;
}
int& ShopManagerFull::Selected(int subTab) {
  return subTab == 1 ? AktivanItemSesir : subTab == 2 ? AktivanItemMajica : AktivanItemRanac;
}
int& ShopManagerFull::Worn(int subTab) {
  return subTab == 1 ? AktivanSesir : subTab == 2 ? AktivnaMajica : AktivanRanac;
}

void ShopManagerFull::PozoviTab(int tab) {
  AktivanTab = tab;
  otvorenShop = true;
  for (int i = 0; i < 4; ++i) Show(transform(), kTabs[i], i + 1 == tab);
  if (StagesParser::otvaraoShopNekad == 0) {
    StagesParser::otvaraoShopNekad = 1;
    PlayerPrefs::SetString(PlayerPrefsKeys::ODGLEDAO_TUTORIAL,
                           std::to_string(StagesParser::odgledaoTutorial) + "#1");
    PlayerPrefs::Save();
  }
  if (tab == 3) PozoviCustomizationTab(AktivanCustomizationTab > 0 ? AktivanCustomizationTab : 1);
  PrikaziNovac();
}

void ShopManagerFull::PrikaziNovac() {
  if (engine::Transform* t = transform()->Find("Coins/Coins Number"))
    if (auto* label = t->gameObject()->GetComponent<engine::TextMesh>())
      label->text = std::to_string(StagesParser::currentMoney);
}

void ShopManagerFull::PozoviCustomizationTab(int subTab) {
  StopRoutine("CustomizationTab");
  StartRoutine(CustomizationTab(subTab), "CustomizationTab");
}

engine::Routine ShopManagerFull::CustomizationTab(int subTab) {
  if (subTab < 1 || subTab > 3) co_return;
  AktivanCustomizationTab = subTab;
  for (int i = 0; i < 3; ++i)
    Show(transform(), std::string("3 Customize/Customize Tabovi/") + kSubTabs[i], i + 1 == subTab);
  ProveriStanjeCelogShopa();
  PreviewItem();
  co_return;
}

void ShopManagerFull::SkloniShop() {
  otvorenShop = false;
  AktivanTab = 0;
  PreviewState = false;
  AktivanCustomizationTab = 0;
  previewSesir = previewMajica = previewRanac = -1;
  DeaktivirajCustomization();
  PlayClip(gameObject(), "MeniOdlazak");
}

void ShopManagerFull::DeaktivirajCustomization() {
  for (int i = 0; i < 3; ++i)
    Show(transform(), std::string("3 Customize/Customize Tabovi/") + kSubTabs[i], false);
}

void ShopManagerFull::PreviewItem() {
  const int tab = AktivanCustomizationTab;
  if (tab < 1 || tab > 3) return;
  const int item = Selected(tab);
  (tab == 1 ? previewSesir : tab == 2 ? previewMajica : previewRanac) = item;
  ProveriStanjeCelogShopa();
}

void ShopManagerFull::ProveriStanjeCelogShopa() {
  const std::array<const std::vector<engine::Ref<engine::GameObject>>*, 3> items{
      &HatsObjects, &ShirtsObjects, &BackPacksObjects};
  for (int tab = 1; tab <= 3; ++tab) {
    std::vector<int>& owned = Owned(tab);
    owned.resize(items[tab - 1]->size(), 0);
    for (std::size_t i = 0; i < owned.size(); ++i)
      if (engine::GameObject* item = (*items[tab - 1])[i].Get())
        Show(item->transform(), "Stikla", owned[i] == 1);
  }
  const int tab = AktivanCustomizationTab;
  if (tab < 1 || tab > 3) return;
  const int item = Selected(tab);
  const std::vector<int>& owned = Owned(tab);
  const int unlocked = tab == 1 ? BrojOtkljucanihKapa
                       : tab == 2 ? BrojOtkljucanihMajici
                                  : BrojOtkljucanihRanceva;
  PreviewState = item >= 0 && item < static_cast<int>(owned.size());
  if (!PreviewState) return;
  if (item > unlocked) BuyButtonState = 4;
  else if (owned[item] == 1) BuyButtonState = Worn(tab) == item ? 3 : 2;
  else BuyButtonState = StagesParser::currentMoney < itemPrice ? 1 : 0;
}

void ShopManagerFull::KupiItem() {
  const int tab = AktivanCustomizationTab;
  if (tab < 1 || tab > 3) return;
  ProveriStanjeCelogShopa();
  if (!PreviewState) return;
  const int item = Selected(tab);
  switch (BuyButtonState) {
    case 0:
      if (!Plati(itemPrice)) return;
      Owned(tab)[item] = 1;
      (tab == 1 ? StagesParser::svekupovineGlava
       : tab == 2 ? StagesParser::svekupovineMajica
                  : StagesParser::svekupovineLedja) = Join(Owned(tab));
      PlayerPrefs::SetString(tab == 1   ? PlayerPrefsKeys::USER_SVE_KUPOVINE_HATS
                             : tab == 2 ? PlayerPrefsKeys::USER_SVE_KUPOVINE_SHIRTS
                                        : PlayerPrefsKeys::USER_SVE_KUPOVINE_BACK_PACKS,
                             Join(Owned(tab)));
      break;
    case 2: Worn(tab) = item; break;
    case 3: Worn(tab) = -1; break;
    default: return;  // too few coins or locked
  }
  StagesParser::glava = AktivanSesir;
  StagesParser::majica = AktivnaMajica;
  StagesParser::ledja = AktivanRanac;
  PlayerPrefs::SetString(PlayerPrefsKeys::AKTIVNI_ITEMI, std::to_string(AktivanSesir) + "#" +
                                                             std::to_string(AktivnaMajica) + "#" +
                                                             std::to_string(AktivanRanac));
  PlayerPrefs::Save();
  ProveriStanjeCelogShopa();
}

bool ShopManagerFull::Plati(int price) {
  if (StagesParser::currentMoney < price) {
    PlayClip(gameObject(), "Not Enough Coins");
    if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_NoMoreCoins();
    return false;
  }
  StagesParser::currentMoney -= price;
  PlayerPrefs::SetInt(PlayerPrefsKeys::TOTAL_MONEY, StagesParser::currentMoney);
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_CoinsSpent();
  PrikaziNovac();
  return true;
}

void ShopManagerFull::KupiBananu() {
  if (!Plati(StagesParser::bananaCost)) return;
  ++StagesParser::currentBananas;
  PlayerPrefs::SetInt(PlayerPrefsKeys::TOTAL_BANANAS, StagesParser::currentBananas);
  PlayerPrefs::Save();
}

namespace {

void SavePowerUps() {
  PlayerPrefs::SetString(PlayerPrefsKeys::POWER_UPS,
                         std::to_string(StagesParser::powerup_doublecoins) + "#" +
                             std::to_string(StagesParser::powerup_magnets) + "#" +
                             std::to_string(StagesParser::powerup_shields));
  PlayerPrefs::Save();
}

}  // namespace

void ShopManagerFull::KupiDoubleCoins() {
  if (!Plati(StagesParser::cost_doublecoins)) return;
  ++StagesParser::powerup_doublecoins;
  SavePowerUps();
}

void ShopManagerFull::KupiMagnet() {
  if (!Plati(StagesParser::cost_magnet)) return;
  ++StagesParser::powerup_magnets;
  SavePowerUps();
}

void ShopManagerFull::KupiShield() {
  if (!Plati(StagesParser::cost_shield)) return;
  ++StagesParser::powerup_shields;
  SavePowerUps();
}

}  // namespace game::shop
