// The castle's currencies: each payment is one store commit, so a kill at
// any of its commits leaves the device with all of it or none; and every
// label showing a currency follows the door, wherever the change came from.
#include "game/sidegames/platformer/state/KnightWallet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/frame/testing/KillAtCommit.h"
#include "game/sidegames/platformer/screens/MainMenu.h"
#include "game/sidegames/platformer/state/AdsControl.h"
#include "game/sidegames/platformer/testing/KnightRules.h"

namespace game::sidegames::platformer::state {
namespace {

using testing::KnightRules;

// Opens a second store on the folder, so the result shows what was written there, not what the
// running game holds in memory. A key that was never stored reads as -1, which keeps it apart from
// a stored 0.
std::string OnDevice(const std::filesystem::path& folder) {
  engine::KeyValueStore stored(folder);
  std::string out;
  for (const char* key : {"coin", "gem", "shuriken", "bestscore"})
    out += std::string(key) + " " + std::to_string(stored.GetInt(key, -1)) + " ";
  return out;
}

TEST(KnightWallet, APaymentKilledAtAnyOfItsCommitsLeavesAllOfItOrNone) {
  using frame::testing::KillAtCommit;
  struct Case {
    const char* name;
    std::function<void(KnightRules&)> pay;
  };
  // Each case is a way to gain or spend that touches more than one key or goes through a different
  // screen.
  const Case cases[] = {
      {"pause shop: 150 stars", [](KnightRules& s) { s.pause->BuyItem(0); }},
      {"pause shop: 30 gems", [](KnightRules& s) { s.pause->BuyItem(1); }},
      {"menu shop: 10 stars",
       [](KnightRules&) {
         engine::GameObject::Create("Menu")->AddComponent<screens::MainMenu>()->BuyItem(0);
       }},
      {"free coins", [](KnightRules&) { AdsControl::Instance().ShowRewardVideo(); }},
      {"a coin taken", [](KnightRules& s) { s.my->TakeCoin(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string none, all;
    int commits = 0;
    {
      // 600 coins cover both pause shop items, which cost 300 and 500, so neither purchase is
      // refused.
      KnightRules s({.prefs = {{"coin", 600}, {"bestscore", 0}}});
      none = OnDevice(s.data.path());
      // The run with 0 goes through unharmed and yields the number of commits, which bounds the
      // loop below.
      commits = KillAtCommit::Run(0, [&] { c.pay(s); });
      all = OnDevice(s.data.path());
    }
    // A payment that changed nothing would make the all-or-none check below pass without proving
    // anything.
    ASSERT_NE(all, none);
    for (int k = 1; k <= commits; ++k) {
      SCOPED_TRACE("killed at commit " + std::to_string(k));
      // A fresh fixture for every k, since the killed run may have left the stored values changed.
      KnightRules s({.prefs = {{"coin", 600}, {"bestscore", 0}}});
      ASSERT_EQ(OnDevice(s.data.path()), none);
      KillAtCommit::Run(k, [&] { c.pay(s); });
      std::string found = OnDevice(s.data.path());
      EXPECT_TRUE(found == none || found == all)
          << found << "\nnone: " << none << "\nall:  " << all;
    }
  }
}

TEST(KnightWallet, TheHudAndThePauseLabelsFollowEveryDoor) {
  KnightRules s({.prefs = {{"coin", 10}}});
  s.h.Step();  // the HUD fills its labels after the first frame
  AdsControl::Instance().ShowRewardVideo();
  // 10 coins and the reward's 50 make 60.
  EXPECT_EQ(KnightRules::Text(s.ui->coinText), "60");
  EXPECT_EQ(KnightRules::Text(s.pause->coinText), "60");
  KnightWallet::AddStars(-100);
  KnightWallet::AddGems(7);
  EXPECT_EQ(KnightRules::Text(s.ui->shurikenText), "0");
  EXPECT_EQ(KnightRules::Text(s.pause->shurikenText), "0");
  EXPECT_EQ(KnightRules::Text(s.ui->gemText), "57");
  EXPECT_EQ(KnightRules::Text(s.pause->gemText), "57");
}

}  // namespace
}  // namespace game::sidegames::platformer::state
