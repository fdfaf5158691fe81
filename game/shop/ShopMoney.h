#pragma once
// The one door to the coins the shop spends (StagesParser::currentMoney,
// stored as "TotalMoney"): it counts, stores the total together with what
// the payment implies in one commit, and tells the listeners (coin labels).
//
//   ShopMoney::Add(dailyReward);                              // earned
//   if (ShopMoney::Spend(price, [] { SavePowerUps(); })) ...  // one commit
//   ShopMoney::Changed.Add(this, [this](int coins) { Show(coins); });
#include <functional>

#include "engine/core/Event.h"

namespace game::shop {

class ShopMoney {
 public:
  using Alongside = std::function<void()>;

  // Adds `n` coins (negative to take them), writes "TotalMoney" and whatever
  // `alongside` stores in the same commit, raises Changed; returns the total.
  static int Add(int n, const Alongside& alongside = {});
  // Takes `price` when the coins held cover it; false, nothing changed, when not.
  static bool Spend(int price, const Alongside& alongside = {});
  // Stores the total as it stands (a run that ends keeps what it spent).
  static void Store();

  // The new total after every change.
  inline static engine::Event<int> Changed;
};

}  // namespace game::shop
