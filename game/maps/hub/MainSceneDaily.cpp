// The hub's daily reward: the coin step of days 1 to 5 with its count-up
// chain, and the magic box of day 6.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/MainScene.h"
#include "game/maps/hub/HubPanelParts.h"
#include "game/maps/rewards/DailyRewards.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/ShopMoney.h"

namespace game::maps {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;
using frame::StagesParser;
using hub::Below;
using hub::PlayClip;
using hub::SetLabel;

namespace {

// Accepts null so that callers can pass a lookup's result straight in.
void DisableCollider(GameObject* obj) {
  if (!obj) return;
  if (auto* collider = obj->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

// Gives null for a missing object as well as for one without children, so it can be chained onto a
// lookup.
GameObject* FirstChild(GameObject* obj) {
  return obj && obj->transform()->childCount() > 0 ? obj->transform()->GetChild(0)->gameObject()
                                                   : nullptr;
}

}  // namespace

void MainScene::CollectDay(int day) {
  // Days count from 1 and the table from 0, so day 1 reads entry 0 and a day below 1 is not
  // allowed. The amount is kept in a member because DelayZaOdbrojavanje needs it after the delay.
  dailyReward = DailyRewards::DailyRewardAmount[day - 1];
  shop::ShopMoney::Add(dailyReward);
  // The counter follows the payment: it shows the total before the reward
  // again and counts up to it once the coins have flown in.
  GameObject* label = GameObject::Find("CoinsReward/Coins Number");
  // The coins are already in the total here, so the reward is taken off again for display. With
  // 600 coins after a reward of 100, the label starts at 500.
  SetLabel(label, std::to_string(StagesParser::currentMoney - dailyReward), false, true, true);
  GameObject* tile = GameObject::Find("Day " + std::to_string(day));
  if (GameObject* fx = Below(FirstChild(tile), "CollectCoinsDailyRewardParticles"))
    if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
  // Colliders off: the same reward cannot be collected twice.
  DisableCollider(tile);
  // The collect button is a second way to the same reward, so it is closed together with the day's
  // tile.
  DisableCollider(GameObject::Find("ButtonCollect"));
  PlayClip("CoinsReward", "CoinsRewardDolazak");
  // The method is called by its name in text, so renaming it means changing this string too. It
  // starts a chain: the count-up after 1.15 seconds, then SkloniCoinsReward 1.2 seconds later.
  Invoke("DelayZaOdbrojavanje", 1.15);
}

void MainScene::DelayZaOdbrojavanje() {
  GameObject* label = GameObject::Find("CoinsReward/Coins Number");
  auto* text = label ? label->GetComponent<engine::TextMesh>() : nullptr;
  // The count-up runs as a routine of the parser, with the label held by reference. Without a
  // parser the label jumps straight to the final total.
  if (StagesParser* parser = StagesParser::Instance(); parser && text)
    parser->StartRoutine(parser->moneyCounter(dailyReward, engine::Ref<engine::TextMesh>(text), true));
  else if (text)
    text->text = std::to_string(StagesParser::currentMoney);
  // Scheduled whichever way the label was updated. It is a fixed delay and does not wait for the
  // counting routine to report its end.
  Invoke("SkloniCoinsReward", 1.2);
}

void MainScene::SkloniCoinsReward() {
  PlayClip("CoinsReward", "CoinsRewardOdlazak");
  PlayClip("DailyReward", "DailyOdlazak");
}

void MainScene::MagicBoxStep() {
  GameObject* box = GameObject::Find("Day 6 - Magic Box");
  // Both ways to the gift are closed before it is granted, because MysteryBox itself has no check
  // against a second call.
  DisableCollider(box);
  DisableCollider(GameObject::Find("ButtonCollect"));
  // The closed box's question mark gives way to the gift it holds.
  if (GameObject* unknown = Below(box, "Amount")) unknown->SetActive(false);
  MysteryBox();
}

void MainScene::MysteryBox() {
  GameObject* box = FirstChild(GameObject::Find("Day 6 - Magic Box"));
  if (box)
    if (auto* animator = box->GetComponent<engine::Animator>()) animator->Play("CollectDailyRewardMagicBox");
  // References, so adding to the chosen counter changes the shared stock, and the saved text and
  // labels below already include the gift. With 5 magnets, 4 double coins and 3 shields, the
  // shield counter is chosen and ends at 6.
  int& m = StagesParser::powerup_magnets;
  int& d = StagesParser::powerup_doublecoins;
  int& s = StagesParser::powerup_shields;
  // The power-up the player has fewest of; magnets, then shields, on a tie.
  int* chosen = m > s ? (s > d ? &d : &s) : (m <= d ? &m : &d);
  // Compares addresses, not amounts, so the icon matches the chosen counter even when two stocks
  // are equal.
  const char* icon =
      chosen == &m ? "4 Power-Ups/Power-Ups Tabovi/Shop POWERUP Magnet/Plavi Bedz/Magnet Icon"
      : chosen == &d
          ? "4 Power-Ups/Power-Ups Tabovi/Shop POWERUP Double Coins/Plavi Bedz/Double Coins Icon"
          : "4 Power-Ups/Power-Ups Tabovi/Shop POWERUP Shield/Plavi Bedz/Shield Icon";
  // Decided on the stock before the gift: 10 gets 3 and 11 gets 2, so both end at 13.
  const int gift = *chosen <= 10 ? 3 : 2;
  *chosen += gift;
  SetLabel(Below(box, "Magic Box Reward HOLDER/Magic Box Reward/Kolicina"), "x " + std::to_string(gift),
           false, true, true);
  // One banana comes with every box, whichever power-up was chosen.
  ++StagesParser::currentBananas;
  PlayerPrefs::SetInt(PlayerPrefsKeys::TOTAL_BANANAS, StagesParser::currentBananas);
  // The stored order is double coins, magnets, shields. With 4 double coins, 5 magnets and 6
  // shields the text is "4#5#6"; whoever reads the key depends on this order.
  PlayerPrefs::SetString(PlayerPrefsKeys::POWER_UPS,
                         std::to_string(d) + "#" + std::to_string(m) + "#" + std::to_string(s));
  PlayerPrefs::Save();
  SetLabel(GameObject::Find("Double Coins Number/Number"), std::to_string(d), true, true, true);
  SetLabel(GameObject::Find("Magnet Number/Number"), std::to_string(m), true, true, true);
  SetLabel(GameObject::Find("Shield Number/Number"), std::to_string(s), true, true, true);
  // The gift's picture is borrowed from the shop's own icon. If the shop, the icon or either
  // sprite renderer is missing, the reward keeps the sprite it had.
  GameObject* shopObject = nullptr;
  if (shop::ShopManagerFull* shop = shop::ShopManagerFull::ShopObject.Get()) shopObject = shop->gameObject();
  GameObject* iconObject = Below(shopObject, icon);
  if (GameObject* reward = Below(box, "Magic Box Reward HOLDER/Magic Box Reward"))
    if (auto* target = reward->GetComponent<engine::SpriteRenderer>())
      if (auto* source = iconObject ? iconObject->GetComponent<engine::SpriteRenderer>() : nullptr)
        target->sprite = source->sprite;
  // Leaves the opened box on view for 4.5 seconds before the panel goes. The power-ups and the
  // banana have been saved by then, so leaving during the wait loses nothing.
  Invoke("SkloniDailyRewardsPosleMysteryBox", 4.5);
}

void MainScene::SkloniDailyRewardsPosleMysteryBox() {
  PlayClip("DailyReward", "DailyOdlazak");
  // The box is switched off two seconds after the panel starts to leave, so it does not vanish at
  // the start of the closing clip.
  Invoke("UgasiMysteryBox", 2.0);
}

void MainScene::UgasiMysteryBox() {
  if (GameObject* box = GameObject::Find("Day 6 - Magic Box")) box->SetActive(false);
}

}  // namespace game::maps
