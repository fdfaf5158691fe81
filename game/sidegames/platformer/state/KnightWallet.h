#pragma once
// The castle's three currencies, kept in the store: coins ("coin"), gems
// ("gem") and throwing stars ("shuriken"). Each has one door that adds to it
// (a negative amount takes), stores it in one commit with whatever the
// change implies, and raises Changed; the labels follow Changed.
//
//   KnightWallet::AddCoins(1, [&] { StoreScore(); });          // a coin and its score
//   if (!KnightWallet::Buy(300, KnightWallet::Goods::Stars, 150)) ShowFreeCoins();
//   KnightWallet::Changed.Add(this, [this] { SetItemText(); });
#include <functional>

#include "engine/core/Event.h"

namespace game::sidegames::platformer::state {

class KnightWallet {
 public:
  using Alongside = std::function<void()>;
  enum class Goods { Stars, Gems };

  static int Coins();
  static int Gems();
  static int Stars();

  static void AddCoins(int n, const Alongside& alongside = {});
  static void AddGems(int n, const Alongside& alongside = {});
  static void AddStars(int n, const Alongside& alongside = {});

  // Pays `price` coins for `amount` of `goods` in one commit when the coins
  // cover it (with `alongside`); false, nothing changed, when they do not.
  static bool Buy(int price, Goods goods, int amount, const Alongside& alongside = {});
  // A level starts with at least this many stars and gems; more, bought, stay.
  static void StockForLevel(int stars, int gems);

  // After every change, once its commit is made.
  inline static engine::Event<> Changed;

 private:
  static void Add(const char* key, int n, const Alongside& alongside);
};

}  // namespace game::sidegames::platformer::state
