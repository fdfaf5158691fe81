#pragma once
// The customise carousels of the shop, one per sub-tab (1 hats, 2 shirts,
// 3 backpacks). While its sub-tab is open, a carousel keeps the sub-tab's
// selected item at maxValue - currentValue and previews it when it changes.
//
//   hats->AddComponent<ObjCustomizationHats>()->swipe = hatsSwipe;  // Awake sets swipeCtrl
//   ObjCustomizationHats::swipeCtrl->currentValue = n - 12;          // a jump to item 12
//   SwipeControlCustomizationHats::allowInput = false;
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shop/carousels/SwipeControl.h"

namespace game::shop {

template <int SubTab>
class ObjCustomizationOf : public engine::Behaviour<ObjCustomizationOf<SubTab>> {
 public:
  inline static engine::Ref<SwipeControl> swipeCtrl;
  engine::Ref<SwipeControl> swipe;  // scene data

  void Awake() override { swipeCtrl = swipe; }
  void OnEnable() override {
    if (swipe) swipeCtrl = swipe;  // set after Awake when built in code
  }
  void OnDestroy() override {
    if (swipeCtrl.Get() == swipe.Get()) swipeCtrl = nullptr;
  }
  void Update() override;
};

using ObjCustomizationHats = ObjCustomizationOf<1>;
using ObjCustomizationShirts = ObjCustomizationOf<2>;
using ObjCustomizationBackPacks = ObjCustomizationOf<3>;

// Whether the hats carousel takes swipes.
struct SwipeControlCustomizationHats {
  inline static bool allowInput = true;
};

}  // namespace game::shop

#include "game/shop/ShopManagerFull.h"

namespace game::shop {

template <int SubTab>
void ObjCustomizationOf<SubTab>::Update() {
  SwipeControl* control = swipeCtrl.Get();
  ShopManagerFull* shop = ShopManagerFull::ShopObject.Get();
  if (!control || !shop || ShopManagerFull::AktivanCustomizationTab != SubTab) return;
  if constexpr (SubTab == 1) control->allowInput = SwipeControlCustomizationHats::allowInput;
  int& selected = SubTab == 1   ? ShopManagerFull::AktivanItemSesir
                  : SubTab == 2 ? ShopManagerFull::AktivanItemMajica
                                : ShopManagerFull::AktivanItemRanac;
  const int centred = control->maxValue - control->currentValue;
  if (centred == selected) return;
  selected = centred;
  shop->PreviewItem();
}

}  // namespace game::shop
