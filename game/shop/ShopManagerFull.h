#pragma once
// The shop and dressing room of the hub: the worn outfit, the owned and
// locked items of the three customisation tabs, and the shop's monkey model.
//
//   if (auto* shop = ShopManagerFull::ShopObject.Get()) shop->OcistiMajmuna();
//   ShopManagerFull::AktivanSesir = 2;          // the hat worn in the shop
//   engine::Color c = shop->TShirtColors[StagesParser::majica];
//   shop->PozoviTab(3);  shop->PozoviCustomizationTab(1);  shop->SkloniShop();
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/frame/store/OutfitShop.h"

namespace game::shop {

class ShopManagerFull : public engine::Behaviour<ShopManagerFull>, public frame::OutfitShop {
 public:
  // The hub's shop; set when it wakes.
  inline static engine::Ref<ShopManagerFull> ShopObject;
  // Worn in the shop: item index in its tab, -1 none.
  inline static int AktivanSesir = -1;
  inline static int AktivnaMajica = -1;
  inline static int AktivanRanac = -1;

  // ---- open shop state ----
  inline static bool otvorenShop = false;
  inline static int AktivanTab = 0;                // 1 free coins, 2 bananas, 3 customise, 4 power-ups
  inline static int AktivanCustomizationTab = 0;  // 1 hats, 2 shirts, 3 backpacks
  // Selected item of each customise sub-tab, kept in step with the carousels.
  inline static int AktivanItemSesir = 0, AktivanItemMajica = 0, AktivanItemRanac = 0;
  inline static bool PreviewState = false;
  // 0 buyable, 1 too few coins, 2 owned (offered to wear), 3 worn, 4 locked.
  inline static int BuyButtonState = 0;
  inline static int BrojOtkljucanihKapa = 0, BrojOtkljucanihMajici = 0, BrojOtkljucanihRanceva = 0;
  // 1 = owned, one entry per item.
  inline static std::vector<int> SveStvariZaOblacenjeHats, SveStvariZaOblacenjeShirts,
      SveStvariZaOblacenjeBackPack;
  inline static bool ShopInicijalizovan = false;

  // The item objects of each customise sub-tab, in item order (scene data).
  std::vector<engine::Ref<engine::GameObject>> HatsObjects, ShirtsObjects, BackPacksObjects;
  int itemPrice = 1000;  // coins of an outfit item

  enum Tab { Hats, Shirts, BackPacks };

  std::vector<engine::Color> TShirtColors;  // by shirt number
  // Items of each tab, in tab order (scene data).
  std::array<int, 3> itemsPerTab{};
  // Owned (1) or not (0), one entry per item of the tab.
  std::array<std::vector<int>, 3> ownedItems;
  // Item indices still locked in each tab.
  std::array<std::vector<int>, 3> lockedItems;
  bool shopInitialized = false;
  // The previewed outfit on the shop's model, -1 none.
  int previewSesir = -1, previewMajica = -1, previewRanac = -1;

  void OcistiMajmuna();
  void SviItemiInvetory();
  void PobrisiSveOtkljucanoIzShopa();
  void RefresujImenaItema();
  void ObuciMajmunaNaStartu();

  void PozoviTab(int tab);
  void PozoviCustomizationTab(int subTab);
  void SkloniShop();
  void DeaktivirajCustomization();
  void PreviewItem();
  void KupiItem();
  void KupiBananu();
  void KupiDoubleCoins();
  void KupiMagnet();
  void KupiShield();
  void ProveriStanjeCelogShopa();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;

  // The store's side of the worn outfit.
  void Undress() override { OcistiMajmuna(); }
  void ShowOutfitTabs() override;
  void RefreshItemLists() override;
  std::optional<engine::Color> ShirtColour(int shirt) const override;
  void Wear(int hat, int shirt, int backpack) override;
  void DressAtStart() override { ObuciMajmunaNaStartu(); }

 private:
  engine::Routine UcitajImenaItema();
  engine::Routine CustomizationTab(int subTab);
  // Spends `price` coins; false (with the shop's "Not Enough Coins") when short.
  bool Plati(int price);
  void PrikaziNovac();
  std::vector<int>& Owned(int subTab);
  int& Selected(int subTab);
  int& Worn(int subTab);
};

}  // namespace game::shop
