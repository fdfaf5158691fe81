#pragma once
// The old card shop of the runner menus: a holder in front of the camera with
// a shop card and a free-coins card that slide in from the right border.
//
//   ShopManager::RescaleShop();                        // when the menu starts
//   if (ShopManager::shopExists) StartRoutine(ShopManager::OpenShopCard());
//   StartRoutine(ShopManager::OpenFreeCoinsCard());
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"

namespace game::shop {

class ShopManager : public engine::Behaviour<ShopManager> {
 public:
  // Which cards the card shop of this scene offers; set when it wakes.
  inline static bool shopExists = false;
  inline static bool freeCoinsExists = false;
  inline static bool shopOpen = false;

  // Scene data: the holder, its two cards and headers, the edge pieces and the coin label.
  engine::Ref<engine::GameObject> shopHolder, shopCard, freeCoinsCard, shopHeader,
      freeCoinsHeader, leftEdge, rightEdge;
  engine::Ref<engine::TextMesh> coinsText;
  float rightBorder = 0;  // world x where the cards stand, from RescaleShop

  static ShopManager* Instance();
  // Fits the holder to the screen, hides it and works out the cards' border.
  static void RescaleShop();
  // Routines the caller starts on itself; nothing happens without a card shop.
  static engine::Routine OpenShopCard();
  static engine::Routine OpenFreeCoinsCard();

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine OpenCard(bool shop);

  inline static engine::Ref<ShopManager> instance;
};

}  // namespace game::shop
