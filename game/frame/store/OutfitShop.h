#pragma once
// The shop's side of the worn outfit, as the store needs it when progress is
// cleared on log-out or the saved outfit is put back: the shop hands itself
// in when it wakes, and the store reaches it only while it lives.
//
//   void ShopManagerFull::Awake() { frame::OutfitShop::Attach(this, this); }
//   if (frame::OutfitShop* shop = frame::OutfitShop::Current()) shop->Undress();
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game::frame {

class OutfitShop {
 public:
  // The live shop; null when none has woken or it has been destroyed.
  static OutfitShop* Current();
  // `owner` is the shop's component: the hand-in reads as gone with it.
  static void Attach(const engine::Object* owner, OutfitShop* shop);

  // Takes everything off the monkey, in the shop and in the store.
  virtual void Undress() = 0;
  // Switches the three customisation tabs on.
  virtual void ShowOutfitTabs() = 0;
  // Reloads the owned, locked and named items of the tabs.
  virtual void RefreshItemLists() = 0;
  // The colour of a shirt by its index; none for an index the shop lacks.
  virtual std::optional<engine::Color> ShirtColour(int shirt) const = 0;
  // Marks the items the shop shows as worn (-1 none).
  virtual void Wear(int hat, int shirt, int backpack) = 0;
  // Dresses the hub's monkey from the saved outfit.
  virtual void DressAtStart() = 0;

 protected:
  ~OutfitShop() = default;
};

}  // namespace game::frame
