#pragma once
// The shop and dressing room of the hub: the worn outfit, the owned and
// locked items of the three customisation tabs, and the shop's monkey model.
//
//   if (auto* shop = ShopManagerFull::ShopObject.Get()) shop->OcistiMajmuna();
//   ShopManagerFull::AktivanSesir = 2;          // the hat worn in the shop
//   engine::Color c = shop->TShirtColors[StagesParser::majica];
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game::shop {

class ShopManagerFull : public engine::Behaviour<ShopManagerFull> {
 public:
  // The hub's shop; set when it wakes.
  inline static engine::Ref<ShopManagerFull> ShopObject;
  // Worn in the shop: item index in its tab, -1 none.
  inline static int AktivanSesir = -1;
  inline static int AktivnaMajica = -1;
  inline static int AktivanRanac = -1;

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

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;

 private:
  engine::Routine UcitajImenaItema();
};

}  // namespace game::shop
