// The wardrobe: the worn and previewed outfit on the shop's model, the owned
// items and the customise tab's buy button.
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/shop/ShopCards.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/ShopMoney.h"

namespace game::shop {
namespace {

using engine::PlayerPrefs;
using frame::LanguageManager;
using frame::PlayerPrefsKeys;
using frame::StagesParser;

// Dresses the shop's model with a hat, a shirt and a backpack, and runs the button that buys,
// equips or removes the selected item. The outfit is held as indexes here (-1 for nothing worn),
// in StagesParser, and as a stored string that ObuciMajmunaNaStartu reads and StoreWorn writes.
// Evaluate turns the selected item into BuyButtonState and KupiItem acts on that state, so an
// evaluation has to precede a press. A preview changes the model and the button, but neither
// StagesParser nor storage.
constexpr const char* kHead = "VaziduZivivaz/ROOT/Hip/Spine/Chest/Neck/Head/";
constexpr const char* kSpine = "VaziduZivivaz/ROOT/Hip/Spine/";
constexpr int kMainScene = 1;
const engine::Color kGrey{0.41176f, 0.41176f, 0.41176f, 1};

// The numbered node keeps its own state and only its first child is switched; a missing or
// childless node is passed over.
void ShowFirstChild(engine::Transform* node, bool shown) {
  if (node && node->childCount() > 0) node->GetChild(0)->gameObject()->SetActive(shown);
}

// Closes the last flag with "#" too, so {1, 0, 0} becomes "1#0#0#". SviItemiInvetory ignores
// whatever follows the last "#", and without it the last item would load as not owned.
std::string Flags(const std::vector<int>& owned) {
  std::string out;
  for (int flag : owned) out += std::to_string(flag) + "#";
  return out;
}

}  // namespace

engine::Transform* ShopManagerFull::Model(const std::string& path) const {
  return cards::At(MajmunBobo.Get(), path);
}

// An index of -1 does nothing, which lets callers pass AktivanSesir or PreviewSesir unchecked.
void ShopManagerFull::ShowHat(int hat, bool shown) {
  if (hat >= 0) ShowFirstChild(Model(kHead + std::to_string(hat)), shown);
}

void ShopManagerFull::ShowBackpack(int backpack, bool shown) {
  if (backpack >= 0) ShowFirstChild(Model(kSpine + std::to_string(backpack)), shown);
}

// One shirt mesh is redressed by texture and colour, so a new shirt replaces the old one with no
// hiding step. Hats and backpacks have a node per number and need the old one hidden. Shirt 2
// takes the texture "Majice/Bg2".
void ShopManagerFull::PutOnShirt(int shirt) {
  engine::Transform* t = Model("VaziduZivivaz/custom_Majica");
  if (!t) return;
  t->gameObject()->SetActive(true);
  if (auto* r = t->gameObject()->GetComponent<engine::Renderer>()) {
    const std::string texture = "Majice/Bg" + std::to_string(shirt);
    // A missing texture leaves the shirt without one.
    r->material().mainTexture = engine::Resources::LoadTexture(texture) ? texture : "";
  }
  // The material's colour on a mesh, the tint of a drawn shirt.
  if (std::optional<engine::Color> c = ShirtColour(shirt)) cards::Colour(t, "", *c);
}

void ShopManagerFull::HideShirt() { cards::Show(Model(""), "VaziduZivivaz/custom_Majica", false); }

// Returns true only when the ears changed, which tells ObuciMajmunaNaStartu whether to write
// StagesParser::imaUsi. ImaUsi stands for what the model shows, so it must agree with the ears
// node before the call, or a needed switch is skipped. An index outside UsiHats leaves ears and
// hair as they are.
bool ShopManagerFull::EarsAndHairOf(int hat) {
  if (hat < 0 || hat >= static_cast<int>(UsiHats.size())) return false;
  bool switched = false;
  if (UsiHats[hat] == "1" && !ImaUsi) {
    ImaUsi = switched = true;
    cards::Show(Model(""), "VaziduZivivaz/Usi", true);
  } else if (UsiHats[hat] == "0" && ImaUsi) {
    ImaUsi = false;
    switched = true;
    cards::Show(Model(""), "VaziduZivivaz/Usi", false);
  }
  // Hair is set without comparing to its old state, and an entry other than "1" hides it.
  ImaKosu = KosaHats[hat] == "1";
  cards::Show(Model(""), "VaziduZivivaz/Kosa", ImaKosu);
  return switched;
}

// Sets the flags together with the nodes, so that a later EarsAndHairOf compares against what is
// really shown.
void ShopManagerFull::EarsAndHairBack() {
  ImaUsi = ImaKosu = true;
  cards::Show(Model(""), "VaziduZivivaz/Usi", true);
  cards::Show(Model(""), "VaziduZivivaz/Kosa", true);
}

// In the main scene, backpacks 0 and 5 take their sprite from a named reference object; other
// numbers keep the sprite they have.
void ShopManagerFull::SeatedWings(int backpack) {
  if (sceneIndex != kMainScene || (backpack != 0 && backpack != 5)) return;
  engine::Transform* node = Model(kSpine + std::to_string(backpack));
  if (!node || node->childCount() == 0) return;
  cards::SpriteFrom(node->GetChild(0),
                    backpack == 0 ? "RefZaSedenje_AndjeoskaKrila" : "RefZaSedenje_SlepiMisKrila");
}

// Reads hat, shirt and backpack in that order: "3#-1#0" is hat 3, no shirt, backpack 0. The model
// and StagesParser are brought in line with it, and nothing is written to storage.
void ShopManagerFull::ObuciMajmunaNaStartu() {
  std::vector<std::string> parts;
  if (PlayerPrefs::HasKey(PlayerPrefsKeys::AKTIVNI_ITEMI))
    parts = engine::Strings::Split(PlayerPrefs::GetString(PlayerPrefsKeys::AKTIVNI_ITEMI), '#');
  // Pads a missing or short string with empty fields, so the three indexes below stay in range and
  // the added places read as -1.
  parts.resize(3);
  // A damaged field reads as nothing worn in that place.
  AktivanSesir = engine::Strings::ParseIntOr(parts[0], -1);
  AktivnaMajica = engine::Strings::ParseIntOr(parts[1], -1);
  AktivanRanac = engine::Strings::ParseIntOr(parts[2], -1);
  if (AktivanSesir < 0) {
    StagesParser::glava = -1;
    StagesParser::imaUsi = StagesParser::imaKosu = true;
  } else {
    if (EarsAndHairOf(AktivanSesir)) StagesParser::imaUsi = ImaUsi;
    StagesParser::imaKosu = ImaKosu;
    ShowHat(AktivanSesir, true);
    StagesParser::glava = AktivanSesir;
  }
  if (AktivnaMajica < 0) {
    StagesParser::majica = -1;
    StagesParser::bojaMajice = engine::Color::white();
  } else {
    PutOnShirt(AktivnaMajica);
    StagesParser::majica = AktivnaMajica;
    if (std::optional<engine::Color> c = ShirtColour(AktivnaMajica)) StagesParser::bojaMajice = *c;
  }
  if (AktivanRanac < 0) {
    StagesParser::ledja = -1;
  } else {
    SeatedWings(AktivanRanac);
    ShowBackpack(AktivanRanac, true);
    StagesParser::ledja = AktivanRanac;
  }
}

void ShopManagerFull::SviItemiInvetory() {
  Hats = engine::Strings::Split(StagesParser::svekupovineGlava, '#');
  Shirts = engine::Strings::Split(StagesParser::svekupovineMajica, '#');
  BackPacks = engine::Strings::Split(StagesParser::svekupovineLedja, '#');
  const Texts* flags[] = {&Hats, &Shirts, &BackPacks};
  for (int sub = 1; sub <= 3; ++sub) {
    // k is a local, but its owned list refers to the shop's own, so the flags pushed here are the
    // ones Evaluate reads later.
    Category k = Kategorija(sub);
    const Texts& parts = *flags[sub - 1];
    k.owned.clear();
    // Counts by the category's size and not by the parts, so a short string is filled up with 0
    // and surplus parts are ignored.
    for (int i = 0; i < k.count; ++i) {
      // The last part follows the final "#" and carries no flag.
      const int flag = i + 1 < static_cast<int>(parts.size()) ? engine::Strings::ParseIntOr(parts[i], 0) : 0;
      k.owned.push_back(flag);
      if (i < static_cast<int>(k.cards.size()) && k.cards[i])
        cards::Show(k.cards[i]->transform(), "Stikla", flag != 0);
    }
  }
  ShopInicijalizovan = true;
  PokreniShop();
  Hats.clear();
  Shirts.clear();
  BackPacks.clear();
}

// Returns a reference so callers can also assign. A number other than 1 or 2 lands on the
// backpack, which is why callers taking it from AktivanCustomizationTab check for 1 to 3 first.
int& ShopManagerFull::Selected(int subTab) {
  return subTab == 1 ? AktivanItemSesir : subTab == 2 ? AktivanItemMajica : AktivanItemRanac;
}

// Remembers the item last judged in a sub-tab. Assigning -1 through the reference makes the next
// Evaluate do its work again.
int& ShopManagerFull::Evaluated(int subTab) {
  return subTab == 1   ? TrenutniSelektovanSesir
         : subTab == 2 ? TrenutnoSelektovanaMajica
                       : TrenutnoSelektovanRanac;
}

void ShopManagerFull::ProveraTrenutnogItema(int TrenutniItem) {
  switch (AktivanCustomizationTab) {
    case 1: ProveriStanjeSesira(TrenutniItem); break;
    case 2: ProveriStanjeMajica(TrenutniItem); break;
    case 3: ProveriStanjeRanca(TrenutniItem); break;
    default: break;
  }
}

void ShopManagerFull::ProveriStanjeSesira(int TrenutniItem) { Evaluate(1, TrenutniItem); }
void ShopManagerFull::ProveriStanjeMajica(int TrenutniItem) { Evaluate(2, TrenutniItem); }
void ShopManagerFull::ProveriStanjeRanca(int TrenutniItem) { Evaluate(3, TrenutniItem); }

// Sets the button's label, colour and BuyButtonState: 0 buys, 1 lacks coins, 2 equips, 3 unequips,
// 4 is locked or has no price.
void ShopManagerFull::Evaluate(int subTab, int item) {
  int& evaluated = Evaluated(subTab);
  // The same item is not judged twice, even if coins or outfit changed in between; hence the
  // resets to -1 in the methods that change them.
  if (item == evaluated) return;
  evaluated = item;
  Category k = Kategorija(subTab);
  if (item < 0 || item >= static_cast<int>(k.owned.size())) return;
  engine::Transform* label = ButtonShop ? ButtonShop->transform() : nullptr;
  engine::Transform* sprite = ButtonShopSprite ? ButtonShopSprite->transform() : nullptr;
  if (k.owned[item] == 1) {
    cards::Colour(sprite, "", engine::Color::white());
    PreviewState = false;
    const bool worn = item == (subTab == 1 ? AktivanSesir : subTab == 2 ? AktivnaMajica : AktivanRanac);
    cards::SetText(label, "", worn ? LanguageManager::Unequip : LanguageManager::Equip, cards::Fit);
    BuyButtonState = worn ? 3 : 2;
    return;
  }
  PreviewState = true;
  cards::SetText(label, "", LanguageManager::Buy, cards::Fit);
  // A 1 in zakljucani means unlocked, and an index past the list's end counts as locked.
  const bool unlocked = item < static_cast<int>(k.zakljucani.size()) && k.zakljucani[item] == 1;
  const std::optional<int> price =
      item < static_cast<int>(k.coins.size()) ? ShopPriceList::Coins(k.coins[item]) : std::nullopt;
  if (!unlocked || !price) {
    // Without a price from the list an item cannot be bought either.
    BuyButtonState = 4;
    cards::Colour(sprite, "", kGrey);
  } else if (StagesParser::currentMoney < *price) {
    // The comparison is strict: 400 coins against a price of 500 ends here, while 300 against 300
    // goes on to state 0.
    BuyButtonState = 1;
    cards::Colour(sprite, "", kGrey);
  } else {
    BuyButtonState = 0;
    cards::Colour(sprite, "", engine::Color::white());
  }
}

// Shows an unlocked item on the model, owned or not, and remembers it for OcistiPreview to undo.
void ShopManagerFull::PreviewItem() {
  const int sub = AktivanCustomizationTab;
  if (sub < 1 || sub > 3) return;
  const int item = Selected(sub);
  Category k = Kategorija(sub);
  if (item < 0 || item >= static_cast<int>(k.zakljucani.size()) || k.zakljucani[item] != 1) return;
  if (sub == 1) {
    EarsAndHairOf(item);
    // Hiding comes before showing because item may be the hat already previewed or worn; the other
    // order would hide it again.
    ShowHat(PreviewSesir, false);
    ShowHat(AktivanSesir, false);
    ShowHat(item, true);
    PreviewSesir = item;
  } else if (sub == 2) {
    PutOnShirt(item);
    PreviewMajica = item;
  } else {
    ShowBackpack(PreviewRanac, false);
    ShowBackpack(AktivanRanac, false);
    ShowBackpack(item, true);
    PreviewRanac = item;
  }
  Evaluated(sub) = -1;
  ProveraTrenutnogItema(item);
}

// Acts on the state left by the last evaluation, which must have been for the selected item. Only
// equipping and unequipping reach StoreWorn; a purchase saves itself and does not put the item on.
void ShopManagerFull::KupiItem() {
  const int sub = AktivanCustomizationTab;
  if (sub < 1 || sub > 3) return;
  const int item = Selected(sub);
  Category k = Kategorija(sub);
  if (item < 0 || item >= static_cast<int>(k.owned.size())) return;
  switch (BuyButtonState) {
    case 0: Buy(k, item); return;
    case 1: NotEnoughCoins(); return;
    case 2: Equip(sub, item); break;
    case 3: Unequip(sub, item); break;
    default:
      // A locked item cannot be bought: the button says so with its sound.
      if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_Button_LockedLevel_Click();
      return;
  }
  StoreWorn();
}

// Takes the price from the list again and spends whole coins, so "112.5" costs 112. The category
// name picks both the flag string and the key it is stored under.
void ShopManagerFull::Buy(Category& k, int item) {
  const std::optional<int> price =
      item < static_cast<int>(k.coins.size()) ? ShopPriceList::Coins(k.coins[item]) : std::nullopt;
  if (!price) return;
  std::string& flags = k.kategorija == std::string_view("Hats")     ? StagesParser::svekupovineGlava
                       : k.kategorija == std::string_view("Shirts") ? StagesParser::svekupovineMajica
                                                                    : StagesParser::svekupovineLedja;
  const std::string_view key = k.kategorija == std::string_view("Hats")
                                   ? PlayerPrefsKeys::USER_SVE_KUPOVINE_HATS
                               : k.kategorija == std::string_view("Shirts")
                                   ? PlayerPrefsKeys::USER_SVE_KUPOVINE_SHIRTS
                                   : PlayerPrefsKeys::USER_SVE_KUPOVINE_BACK_PACKS;
  // The coins and the owned flag land in one commit: a purchase is never half saved.
  const bool paid = ShopMoney::Spend(*price, [&] {
    k.owned[item] = 1;
    flags = Flags(k.owned);
    PlayerPrefs::SetString(key, flags);
  });
  // A refused payment leaves the card and the button as they were.
  if (!paid) return;
  if (engine::Transform* card = item < static_cast<int>(k.cards.size()) && k.cards[item]
                                    ? k.cards[item]->transform()
                                    : nullptr) {
    cards::Show(card, "Stikla", true);
    cards::Show(card, "Polje za unos COINA U shopu - Shop", false);
    cards::Show(card, "Polje za unos COINA U shopu - Shop_NoDiscount", false);
    cards::Show(card, "Bedz - Popust", false);
  }
  const int sub = AktivanCustomizationTab;
  // The item is now owned but not worn, so judging it afresh moves the button from state 0 to 2.
  Evaluated(sub) = -1;
  ProveraTrenutnogItema(item);
  StagesParser::ServerUpdate = 1;  // the coins display follows the payment
}

void ShopManagerFull::Equip(int sub, int item) {
  if (sub == 1) {
    // The preview is dropped first and its index cleared, or OcistiPreview would later treat the
    // worn hat as a preview.
    ShowHat(PreviewSesir, false);
    PreviewSesir = -1;
    EarsAndHairOf(item);
    ShowHat(AktivanSesir, false);
    ShowHat(item, true);
    AktivanSesir = item;
  } else if (sub == 2) {
    // PreviewMajica may still hold a number here; OcistiPreview then hides the mesh and puts
    // AktivnaMajica back on.
    PutOnShirt(item);
    AktivnaMajica = item;
  } else {
    ShowBackpack(PreviewRanac, false);
    PreviewRanac = -1;
    ShowBackpack(AktivanRanac, false);
    ShowBackpack(item, true);
    AktivanRanac = item;
  }
  // Follows the change of the Aktivan index, since Evaluate compares item with it to arrive at
  // state 3.
  Evaluated(sub) = -1;
  ProveraTrenutnogItema(item);
  if (sub == 1) {
    StagesParser::glava = AktivanSesir;
    StagesParser::imaKosu = ImaKosu;
    StagesParser::imaUsi = ImaUsi;
  } else if (sub == 2) {
    StagesParser::majica = item;
    if (std::optional<engine::Color> c = ShirtColour(item)) StagesParser::bojaMajice = *c;
  } else {
    StagesParser::ledja = item;
  }
}

// Reached in state 3, where item is the worn one. The index becomes -1 before the evaluation,
// which then offers to equip the item again.
void ShopManagerFull::Unequip(int sub, int item) {
  if (sub == 1) {
    EarsAndHairBack();
    ShowHat(item, false);
    AktivanSesir = -1;
  } else if (sub == 2) {
    HideShirt();
    AktivnaMajica = -1;
  } else {
    ShowBackpack(item, false);
    AktivanRanac = -1;
  }
  Evaluated(sub) = -1;
  ProveraTrenutnogItema(item);
  if (sub == 1) {
    StagesParser::imaUsi = StagesParser::imaKosu = true;
    StagesParser::glava = -1;
  } else if (sub == 2) {
    StagesParser::majica = -1;
  } else {
    StagesParser::ledja = -1;
  }
}

// Joins the fields in the order ObuciMajmunaNaStartu reads them, as in "10#-1#-1". Unlike the
// owned flags, this string has no closing "#".
void ShopManagerFull::StoreWorn() {
  AktivniItemString = std::to_string(AktivanSesir) + "#" + std::to_string(AktivnaMajica) + "#" +
                      std::to_string(AktivanRanac);
  AktivniItemi = engine::Strings::Split(AktivniItemString, '#');
  PlayerPrefs::SetString(PlayerPrefsKeys::AKTIVNI_ITEMI, AktivniItemString);
  PlayerPrefs::Save();
}

// Takes previews off first and puts the worn items back last. With hat 2 worn and hat 5 previewed,
// 5 is hidden, ears and hair return, then hat 2 sets them its own way and is shown.
void ShopManagerFull::OcistiPreview() {
  if (PreviewSesir >= 0) {
    EarsAndHairBack();
    ShowHat(PreviewSesir, false);
    PreviewSesir = -1;
  }
  if (PreviewMajica >= 0) {
    HideShirt();
    PreviewMajica = -1;
  }
  if (PreviewRanac >= 0) {
    ShowBackpack(PreviewRanac, false);
    PreviewRanac = -1;
  }
  const int sub = AktivanCustomizationTab;
  if (sub >= 1 && sub <= 3) {
    Evaluated(sub) = -1;
    ProveraTrenutnogItema(Selected(sub));
  }
  if (AktivanSesir >= 0) {
    EarsAndHairOf(AktivanSesir);
    ShowHat(AktivanSesir, true);
  }
  if (AktivnaMajica >= 0) PutOnShirt(AktivnaMajica);
  ShowBackpack(AktivanRanac, true);
}

void ShopManagerFull::OcistiMajmuna() {
  EarsAndHairBack();
  StagesParser::majica = StagesParser::glava = StagesParser::ledja = -1;
  StagesParser::imaUsi = StagesParser::imaKosu = true;
  PlayerPrefs::SetString(PlayerPrefsKeys::AKTIVNI_ITEMI, "-1#-1#-1");
  PlayerPrefs::Save();
  // The indexes are needed to find the nodes to hide, so they turn to -1 only afterwards. Worn and
  // previewed hats are both hidden, as either may be on the model.
  for (int* hat : {&AktivanSesir, &PreviewSesir}) {
    ShowHat(*hat, false);
    *hat = -1;
  }
  HideShirt();
  AktivnaMajica = PreviewMajica = -1;
  for (int* backpack : {&AktivanRanac, &PreviewRanac}) {
    ShowBackpack(*backpack, false);
    *backpack = -1;
  }
  const int sub = AktivanCustomizationTab;
  if (sub >= 1 && sub <= 3) {
    Evaluated(sub) = -1;
    ProveraTrenutnogItema(Selected(sub));
  }
}

}  // namespace game::shop
