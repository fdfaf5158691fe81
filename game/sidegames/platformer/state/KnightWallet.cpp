/*
 * Keeps three integer balances in PlayerPrefs and changes them through one path. Add opens a
 * batch, writes the new balance, runs the caller's callback and saves; Changed is raised after the
 * batch's scope has closed. Buy and StockForLevel use the same path, handing over the second
 * currency's write as the callback, so both writes share a commit.
 */
#include "game/sidegames/platformer/state/KnightWallet.h"

#include <algorithm>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Saturating.h"

namespace game::sidegames::platformer::state {
namespace {

using engine::PlayerPrefs;

constexpr const char* kCoins = "coin";
constexpr const char* kGems = "gem";
constexpr const char* kStars = "shuriken";

}  // namespace

int KnightWallet::Coins() { return PlayerPrefs::GetInt(kCoins); }
int KnightWallet::Gems() { return PlayerPrefs::GetInt(kGems); }
int KnightWallet::Stars() { return PlayerPrefs::GetInt(kStars); }

void KnightWallet::AddCoins(int n, const Alongside& alongside) { Add(kCoins, n, alongside); }
void KnightWallet::AddGems(int n, const Alongside& alongside) { Add(kGems, n, alongside); }
void KnightWallet::AddStars(int n, const Alongside& alongside) { Add(kStars, n, alongside); }

void KnightWallet::Add(const char* key, int n, const Alongside& alongside) {
  {
    // One commit; a failed save is logged by the store and kept for the next.
    engine::KeyValueStore::Batch oneCommit(PlayerPrefs::Store());
    PlayerPrefs::SetInt(key, engine::SaturatingAdd(PlayerPrefs::GetInt(key), n));
    if (alongside) alongside();
    PlayerPrefs::Save();
  }
  Changed.Invoke();
}

bool KnightWallet::Buy(int price, Goods goods, int amount, const Alongside& alongside) {
  // A negative price would pass the coin check and pay coins out, so it is refused first.
  if (price < 0 || Coins() < price) return false;
  AddCoins(-price, [&] {
    // Written directly, because AddStars or AddGems here would raise Changed inside the open
    // batch.
    PlayerPrefs::SetInt(goods == Goods::Stars ? kStars : kGems,
                        engine::SaturatingAdd(goods == Goods::Stars ? Stars() : Gems(), amount));
    if (alongside) alongside();
  });
  return true;
}

void KnightWallet::StockForLevel(int stars, int gems) {
  // With 5 stars and a stock of 100 this adds 95; with 340 it adds 0, yet the gem callback still
  // runs and Changed is still raised.
  AddStars(std::max(stars - Stars(), 0),
           [&] { PlayerPrefs::SetInt(kGems, std::max(Gems(), gems)); });
}

}  // namespace game::sidegames::platformer::state
