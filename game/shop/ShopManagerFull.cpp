#include "game/shop/ShopManagerFull.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"

namespace game::shop {
namespace {

using frame::PlayerPrefsKeys;
using frame::StagesParser;

void SetOutfit(int hat, int shirt, int backpack) {
  ShopManagerFull::AktivanSesir = StagesParser::glava = hat;
  ShopManagerFull::AktivnaMajica = StagesParser::majica = shirt;
  ShopManagerFull::AktivanRanac = StagesParser::ledja = backpack;
}

}  // namespace

void ShopManagerFull::DeclareMethods(engine::MethodTable& t) {
  t.Add("OcistiMajmuna", &ShopManagerFull::OcistiMajmuna);
  t.Add("SviItemiInvetory", &ShopManagerFull::SviItemiInvetory);
  t.Add("PobrisiSveOtkljucanoIzShopa", &ShopManagerFull::PobrisiSveOtkljucanoIzShopa);
  t.Add("RefresujImenaItema", &ShopManagerFull::RefresujImenaItema);
  t.Add("ObuciMajmunaNaStartu", &ShopManagerFull::ObuciMajmunaNaStartu);
}

void ShopManagerFull::Awake() {
  ShopObject = this;
  frame::OutfitShop::Attach(this, this);
}

void ShopManagerFull::ShowOutfitTabs() {
  for (std::string_view path :
       {"3 Customize/Customize Tabovi/1Hats", "3 Customize/Customize Tabovi/2Shirts",
        "3 Customize/Customize Tabovi/3BackPack"})
    if (engine::Transform* tab = transform()->Find(path)) tab->gameObject()->SetActive(true);
}

void ShopManagerFull::RefreshItemLists() {
  SviItemiInvetory();
  PobrisiSveOtkljucanoIzShopa();
  RefresujImenaItema();
}

std::optional<engine::Color> ShopManagerFull::ShirtColour(int shirt) const {
  if (shirt < 0 || shirt >= static_cast<int>(TShirtColors.size())) return std::nullopt;
  return TShirtColors[shirt];
}

void ShopManagerFull::Wear(int hat, int shirt, int backpack) {
  AktivanSesir = hat;
  AktivnaMajica = shirt;
  AktivanRanac = backpack;
}

void ShopManagerFull::OcistiMajmuna() {
  StagesParser::majica = StagesParser::glava = StagesParser::ledja = -1;
  StagesParser::imaUsi = StagesParser::imaKosu = true;
  engine::PlayerPrefs::SetString(PlayerPrefsKeys::AKTIVNI_ITEMI, "-1#-1#-1");
  engine::PlayerPrefs::Save();
  AktivanSesir = AktivnaMajica = AktivanRanac = -1;
  previewSesir = previewMajica = previewRanac = -1;
}

void ShopManagerFull::SviItemiInvetory() {
  const std::array<const std::string*, 3> flags{&StagesParser::svekupovineGlava,
                                                &StagesParser::svekupovineMajica,
                                                &StagesParser::svekupovineLedja};
  for (int tab = 0; tab < 3; ++tab) {
    std::vector<std::string> values =
        flags[tab]->empty() ? std::vector<std::string>{} : engine::Strings::Split(*flags[tab], '#');
    ownedItems[tab].assign(std::max(itemsPerTab[tab], 0), 0);
    for (int i = 0; i < itemsPerTab[tab] && i < static_cast<int>(values.size()); ++i)
      ownedItems[tab][i] = values[i] == "1" ? 1 : 0;
  }
  shopInitialized = true;
}

void ShopManagerFull::PobrisiSveOtkljucanoIzShopa() {
  for (auto& list : lockedItems) list.clear();
}

void ShopManagerFull::RefresujImenaItema() { StartRoutine(UcitajImenaItema()); }

engine::Routine ShopManagerFull::UcitajImenaItema() {
  const std::string path = "xmls/Shop/Shop" + frame::LanguageManager::chosenLanguage;
  if (!engine::Resources::LoadText(path))
    engine::Log::Error("[ShopManagerFull] item names missing: " + path);
  co_return;
}

void ShopManagerFull::ObuciMajmunaNaStartu() {
  if (!engine::PlayerPrefs::HasKey(PlayerPrefsKeys::AKTIVNI_ITEMI)) {
    SetOutfit(-1, -1, -1);
    StagesParser::imaUsi = StagesParser::imaKosu = true;
    return;
  }
  std::vector<std::string> parts =
      engine::Strings::Split(engine::PlayerPrefs::GetString(PlayerPrefsKeys::AKTIVNI_ITEMI), '#');
  parts.resize(3);
  const int hat = engine::Strings::ParseIntOr(parts[0], -1);
  const int shirt = engine::Strings::ParseIntOr(parts[1], -1);
  const int backpack = engine::Strings::ParseIntOr(parts[2], -1);
  SetOutfit(hat, shirt, backpack);
  StagesParser::imaUsi = StagesParser::imaKosu = true;
  if (shirt >= 0 && shirt < static_cast<int>(TShirtColors.size()))
    StagesParser::bojaMajice = TShirtColors[shirt];
}

}  // namespace game::shop
