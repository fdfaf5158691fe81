/*
 * Runs the shop component's life cycle: it wires up the scene's objects, samples taps and serves
 * the outfit calls made through the store interface. Awake publishes the static reference and a
 * first set of ear and hair tables. Start counts the items, refills the tables, dresses the monkey
 * and starts the price routine, which depends on those counts. Update then turns presses into
 * object names by a ray and has the current customise item checked while a carousel is switched
 * on. Much of the wardrobe and tab state is static, so it outlasts the component until
 * ResetStatics puts it back.
 */
#include "game/shop/ShopManagerFull.h"

#include <algorithm>
#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/CoinsLabel.h"
#include "game/shop/ShopCards.h"
#include "game/shop/ShopMoney.h"
#include "game/shop/carousels/SwipeCarousels.h"

namespace game::shop {
namespace {

using frame::StagesParser;

constexpr int kMainScene = 1;
// The least number of hats the ear and hair tables cover, even when the scene holds fewer.
constexpr int kHatsWithEarsTable = 15;

// A descendant by name, hidden ones included (panels start hidden).
engine::Transform* Descendant(engine::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  // Depth first: a child's whole subtree is searched before its next sibling, so of several
  // objects with the same name the first in that order wins. The root itself is not compared.
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = Descendant(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// Each string repeats its method's name, so renaming a method here leaves callers that use the
// string on the old name.
void ShopManagerFull::DeclareMethods(engine::MethodTable& t) {
  t.Add("OcistiMajmuna", &ShopManagerFull::OcistiMajmuna);
  t.Add("SviItemiInvetory", &ShopManagerFull::SviItemiInvetory);
  t.Add("PobrisiSveOtkljucanoIzShopa", &ShopManagerFull::PobrisiSveOtkljucanoIzShopa);
  t.Add("RefresujImenaItema", &ShopManagerFull::RefresujImenaItema);
  t.Add("ObuciMajmunaNaStartu", &ShopManagerFull::ObuciMajmunaNaStartu);
  t.Add("MozeDaKliknePonovoNaTab", &ShopManagerFull::MozeDaKliknePonovoNaTab);
  t.Add("AktivirajCustomization", &ShopManagerFull::AktivirajCustomization);
  t.Add("CustomizationTab", &ShopManagerFull::CustomizationTab);
}

engine::GameObject* ShopManagerFull::Named(std::string_view name) {
  if (engine::Transform* t = Descendant(transform(), name)) return t->gameObject();
  return engine::GameObject::Find(name);
}

void ShopManagerFull::ResetStatics() {
  ShopObject = {};
  // These hold the last unlocked item number, so -1 plus 1 gives a count of zero. The old ones
  // start at 0, in line with the "0#0#0" that ReadOldUnlocks falls back on.
  BrojOtkljucanihKapa = BrojOtkljucanihMajici = BrojOtkljucanihRanceva = -1;
  StariBrojOtkljucanihKapa = StariBrojOtkljucanihMajici = StariBrojOtkljucanihRanceva = 0;
  ShopInicijalizovan = false;
  AktivanSesir = AktivnaMajica = AktivanRanac = -1;
  AktivanItemSesir = AktivanItemMajica = AktivanItemRanac = 0;
  BuyButtonState = 0;
  PreviewState = false;
  SveStvariZaOblacenjeHats.clear();
  SveStvariZaOblacenjeShirts.clear();
  SveStvariZaOblacenjeBackPack.clear();
  ImaUsi = ImaKosu = false;
  otvorenShop = false;
  AktivanTab = AktivanCustomizationTab = 0;
  ResetCarouselSwitches();
}

void ShopManagerFull::Awake() {
  ShopObject = this;
  frame::OutfitShop::Attach(this, this);
  sceneIndex = engine::SceneManager::GetActiveScene().buildIndex();
  // The items are counted only in Start, so until then the tables have the fixed minimum size.
  FillEarAndHairTables(kHatsWithEarsTable);
  ButtonShop = Named("ButtonBuy");
  ButtonShopSprite = Named("Buy Button");
}

void ShopManagerFull::Start() {
  engine::Camera* camera = engine::Camera::main();
  // Catches the squarer screens: 4:3 (1.33) and 3:2 (1.5) move the back button, 16:10 (1.6) leaves
  // it where the scene put it.
  if (camera && camera->aspect() < 1.51f)
    if (engine::GameObject* back = Named("ButtonBackShop"))
      back->transform()->SetLocalPosition({-1.58f, -0.8f, 0});
  ShopBanana = Named("Shop Banana");
  ZidFooter = Named("ZidFooterShop");
  Custumization = Named("Custumization");
  engine::Transform* coins = cards::At(transform(), "Shop Interface/Coins");
  CoinsNumber = coins ? coins->gameObject() : nullptr;
  // The coins display follows every payment, in this shop or elsewhere.
  if (engine::Transform* number = cards::At(coins, "Coins Number")) CoinsLabel::Follow(number->gameObject());
  // Coins earned or spent anywhere change what the buy button can do: it is
  // evaluated again for the centred items.
  ShopMoney::Changed.Add(this, [this](int) {
    // Item numbers start at 0, so -1 matches no item.
    TrenutniSelektovanSesir = TrenutnoSelektovanaMajica = TrenutnoSelektovanRanac = -1;
  });
  AktivanCustomizationTab = 1;
  ShowCoins(true);
  cards::SetText(transform(), std::string(kBananaNumber) + "/Number",
                 std::to_string(StagesParser::currentBananas), cards::Fit);
  const std::pair<const char*, int> counters[] = {{"Double Coins Number", StagesParser::powerup_doublecoins},
                                                  {"Magnet Number", StagesParser::powerup_magnets},
                                                  {"Shield Number", StagesParser::powerup_shields}};
  for (auto [name, count] : counters)
    if (engine::GameObject* counter = Named(name))
      cards::SetText(counter->transform(), "Number", std::to_string(count), cards::Fit);
  // The price pass only raises these flags, so they have to be lowered before it starts.
  ImaNovihKapa = ImaNovihMajica = ImaNovihRanceva = false;
  // In the hub the model stands whole at the screen's right edge beside the panel.
  ShopCustomizationPozicija = sceneIndex == kMainScene ? engine::Vector3{6.6f, -3.3f, -31.75042f}
                                                       : engine::Vector3{-16.58703f, -98.95457f, -50};
  PreviewSesir = PreviewMajica = PreviewRanac = -1;
  MajmunBobo = engine::GameObject::Find("MonkeyHolder");
  CustomizationHats = Named("1Hats");
  CustomizationShirts = Named("2Shirts");
  CustomizationBackPack = Named("3BackPack");
  if (MajmunBobo) MainScenaPozicija = MajmunBobo->transform()->position();
  const std::string tabs = "3 Customize/Customize Tabovi/";
  auto count = [&](const char* holder) {
    engine::Transform* t = cards::At(transform(), tabs + holder);
    return CountItemsInShop(t ? t->gameObject() : nullptr);
  };
  // The counts must be complete before the price routine runs: it derives the unlocks from them
  // and compares their sum with the number of rows.
  BrojItemaShopHats = count("1Hats");
  BrojItemaShopShirts = count("2Shirts");
  BrojItemaShopBackPack = count("3BackPack");
  BrojItemaShop = BrojItemaShopHats + BrojItemaShopShirts + BrojItemaShopBackPack;
  // One entry per hat the scene holds: a hat past the first fifteen has its
  // ears and hair too.
  FillEarAndHairTables(std::max(kHatsWithEarsTable, BrojItemaShopHats));
  ObuciMajmunaNaStartu();
  gameObject()->SetName("Shop");
  SviItemiInvetory();
  StartRoutine(PokreniInicijalizacijuShopa());
}

void ShopManagerFull::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    clickedItem = RaycastFunction(engine::Input::mousePosition());
    // A press that hits nothing must not leave the previous object here, or the release would
    // rescale that one.
    temp = nullptr;
    if (!clickedItem.empty())
      if (engine::GameObject* obj = engine::GameObject::Find(clickedItem)) {
        temp = obj;
        // Taken before the shrink, so the release restores the exact size; shrinking without it
        // would add up over two taps to 0.64 of the size.
        tempScale = obj->transform()->localScale();
        if (clickedItem == "NekiNaziv" || clickedItem == "NekiNaziv1")
          obj->transform()->SetLocalScale(tempScale * 0.8f);
      }
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    releasedItem = RaycastFunction(engine::Input::mousePosition());
    if (!clickedItem.empty()) {
      // Restored wherever the pointer is let go, so a press dragged off the object does not leave
      // it small.
      if (temp) temp->transform()->SetLocalScale(tempScale);
      if (releasedItem == "NekoDugme" && frame::PlaySounds::soundOn)
        frame::PlaySounds::Play_Button_OpenLevel();
    }
  }
  if (ObjCustomizationHats::CustomizationHats || ObjCustomizationShirts::CustomizationShirts ||
      ObjCustomizationBackPacks::CustomizationBackPacks) {
    // The sub-tab is 0 after ResetStatics until Start sets it, and 0 has no item to check.
    const int sub = AktivanCustomizationTab;
    if (sub >= 1 && sub <= 3) ProveraTrenutnogItema(Selected(sub));
  }
}

// What is written here is what ReadOldUnlocks takes as the old unlocks in the next run.
void ShopManagerFull::OnApplicationQuit() { StoreUnlockRecord(); }

void ShopManagerFull::FillEarAndHairTables(int hats) {
  // Start calls this a second time with the real count, so the tables are rebuilt, not extended.
  UsiHats.clear();
  KosaHats.clear();
  for (int hat = 0; hat < hats; ++hat) {
    // With the customisation, hats 10, 12 and 14 hide the ears and only hat 3 shows the hair.
    const bool ears = !EarsAndHairCustomization || !(hat == 10 || hat == 12 || hat == 14);
    // With the customisation on, hat 3 gets ears "1" and hair "1", hat 5 gets "1" and "0", hat 10
    // gets "0" and "0". With it off, each hat gets "1" in both tables.
    const bool hair = !EarsAndHairCustomization || hat == 3;
    UsiHats.push_back(ears ? "1" : "0");
    KosaHats.push_back(hair ? "1" : "0");
  }
}

int ShopManagerFull::CountItemsInShop(const engine::GameObject* holder) {
  // Direct children only, one per item. A missing holder counts as zero items.
  return holder ? holder->transform()->childCount() : 0;
}

std::string ShopManagerFull::RaycastFunction(engine::Vector3 screenPoint) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return "";
  // Only the nearest hit within 1000 units counts, and a miss gives an empty string, which Update
  // treats as no press.
  if (auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), 1000.0f))
    if (hit->collider) return hit->collider->gameObject()->name();
  return "";
}

// ---- the store's side of the outfit ----

void ShopManagerFull::ShowOutfitTabs() {
  for (std::string_view path :
       {"3 Customize/Customize Tabovi/1Hats", "3 Customize/Customize Tabovi/2Shirts",
        "3 Customize/Customize Tabovi/3BackPack"})
    cards::Show(transform(), path, true);
}

// Emptying the unlock lists comes before the price routine, which waits a frame and then fills
// them again. In between, RefreshCard finds no entry and treats the items as locked.
void ShopManagerFull::RefreshItemLists() {
  SviItemiInvetory();
  PobrisiSveOtkljucanoIzShopa();
  RefresujImenaItema();
}

std::optional<engine::Color> ShopManagerFull::ShirtColour(int shirt) const {
  // No shirt is -1, so it ends here too, as does a shirt past the end of the colour list.
  if (shirt < 0 || shirt >= static_cast<int>(TShirtColors.size())) return std::nullopt;
  return TShirtColors[shirt];
}

void ShopManagerFull::Wear(int hat, int shirt, int backpack) {
  // Records the numbers only; the model is not touched here.
  AktivanSesir = hat;
  AktivnaMajica = shirt;
  AktivanRanac = backpack;
}

}  // namespace game::shop
