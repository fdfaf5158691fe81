// The run manager's power cards and power-ups, the keep-playing offer with its
// revive and banana purchase.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/RunPowerUps.h"
#include "game/shop/ShopMoney.h"

namespace game::runner::run {

using engine::GameObject;
using frame::PlaySounds;
using frame::PlayerPrefsKeys;
using frame::StagesParser;

namespace {

// A magnet lasts for both spans together: 17.5 s until its icon starts to blink, then 1.5 s of
// blinking before the area is switched off, 19 s in all. The second span equals the length of the
// blink clip made in RunHudBuilder, so the two have to change together.
constexpr double kMagnetSeconds = 17.5, kMagnetFadeSeconds = 1.5;
constexpr const char* kKeepPlaying =
    "Keep Playing HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Keep Playing";
constexpr const char* kMagnetIcon = "Gameplay Scena Interface/_TopLeft/Magnet Icon Holder";
constexpr const char* kDoubleCoinsIcon = "Gameplay Scena Interface/_TopLeft/DoubleCoins Icon Holder";

// A missing node and a node without an Animation are both passed over, so a HUD that lacks an
// effect still lets the caller go on.
void PlayDefault(engine::Transform* t) {
  if (auto* a = t ? t->gameObject()->GetComponent<engine::Animation>() : nullptr) a->Play();
}

// The icon is shrunk, not deactivated: 0.0001 is also the first key of the appear clip, so the
// next plain Play grows it from here.
void HideIcon(engine::Transform* holder) {
  if (auto* icon = holder ? holder->Find("Icon Animation") : nullptr)
    icon->SetLocalScale({0.0001f, 0.0001f, 1});
}

void Store(std::string_view key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace

// ---- power cards ----

void Manage::CountMoney(engine::TextMesh* label, int amount) {
  // The amount is the change, negative for a purchase, not the new total. Callers take the coins
  // first, because the way without the counter shows the current balance.
  if (!label) return;
  if (auto* parser = StagesParser::Instance()) {
    StartRoutine(parser->moneyCounter(amount, label, true));
    return;
  }
  // Without the store's counter the label shows the new total at once.
  label->text = std::to_string(StagesParser::currentMoney);
}

// An owned card is used up first; only with none in stock is one bought. A refusal leaves before
// any flag, count or collider has changed, so the same card can be tried again later.
void Manage::UsePowerCard(const std::string& card) {
  auto* monkey = playerController.Get();
  struct Kind {
    int* owned;
    int price;
    int code;
    bool* monkeyFlag;
    bool* used;
  };
  // Takes the write meant for the monkey's flag when there is no monkey, so the pointer in Kind
  // can be written through either way.
  static bool noMonkey = false;
  bool* flagSink = &noMonkey;
  Kind k{};
  if (card == "Power_Double Coins Interface")
    k = {&StagesParser::powerup_doublecoins, StagesParser::cost_doublecoins, 2,
         monkey ? &monkey->doublecoins : flagSink, &kupljenDoubleCoins};
  else if (card == "Power_Magnet Interface")
    k = {&StagesParser::powerup_magnets, StagesParser::cost_magnet, 1,
         monkey ? &monkey->magnet : flagSink, &kupljenMagnet};
  else
    k = {&StagesParser::powerup_shields, StagesParser::cost_shield, 3,
         monkey ? &monkey->activeShield : flagSink, &kupljenShield};
  // Any name other than the two compared above has been taken as the shield. A name without a node
  // under the holder ends here, before stock or coins are touched.
  engine::Transform* cardT = Child("POWERS HOLDER/" + card);
  if (!cardT) return;
  engine::Transform* holder = cardT->parent();
  const bool owned = *k.owned >= 1;
  // The balance has to be above the price, not equal to it: with 750 coins a card for 250 is sold
  // and leaves 500, and a card for 500 is then refused.
  if (!owned && k.price >= StagesParser::currentMoney) {
    PlayDefault(holder->Find("CoinsHolder/Coins"));  // not enough coins
    return;
  }
  // With its collider off the card takes no second tap, and the overlay shows it as spent.
  if (auto* c = cardT->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (auto* d = cardT->Find("Disabled"))
    if (auto* r = d->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
  *k.used = true;
  ApplyPowerUp(k.code);
  *k.monkeyFlag = true;
  if (owned) {
    *k.owned -= 1;
    SetNumber("POWERS HOLDER/" + card + "/Number", *k.owned);
    // The three counts share one string in the order double coins, magnets, shields, so using one
    // card rewrites the other two as well. Using one of two magnets with nothing else in stock
    // stores "0#1#0".
    engine::PlayerPrefs::SetString(PlayerPrefsKeys::POWER_UPS,
                                   std::to_string(StagesParser::powerup_doublecoins) + "#" +
                                       std::to_string(StagesParser::powerup_magnets) + "#" +
                                       std::to_string(StagesParser::powerup_shields));
    engine::PlayerPrefs::Save();
  } else {
    shop::ShopMoney::Add(-k.price);
    CountMoney(Label("POWERS HOLDER/CoinsHolder/Coins/Coins Number"), -k.price);
  }
  if (PlaySounds::soundOn) PlaySounds::Play_CollectPowerUp();
}

void Manage::DisappearPickPowers() {
  struct Card {
    engine::Ref<engine::Transform> t;
    bool used;
  };
  // A used card lost its collider in UsePowerCard and plays nothing here. The others share one
  // state name, although it speaks of the coin card.
  for (const Card& c : {Card{powerCard_CoinX2, kupljenDoubleCoins}, Card{powerCard_Magnet, kupljenMagnet},
                        Card{powerCard_Shield, kupljenShield}}) {
    if (c.used || !c.t) continue;
    if (auto* a = c.t->gameObject()->GetComponent<engine::Animator>()) a->Play("PowerCardCoinx2_Disappear");
    if (auto* col = c.t->gameObject()->GetComponent<engine::Collider>()) col->SetEnabled(false);
  }
  if (PickPowers) PickPowers->SetParent(nullptr);
}

void Manage::DeaktivirajPowerUpAnimator() {
  if (auto* t = Child("POWERS HOLDER")) t->gameObject()->SetActive(false);
}

void Manage::RemoveFog() {
  if (auto* cam = engine::Camera::main())
    if (auto* a = cam->GetComponent<engine::Animator>()) a->Play("FogOfWar_Remove");
}

// ---- power-ups ----

void Manage::ApplyPowerUp(int code) {
  // Has to be read before the call below switches the flag on, or case 2 could not tell a first
  // double-coins power-up from a repeat.
  const bool wasDoubled = PowerUp_doubleCoins;
  // The free function switches flags and objects; the switch after it adds the icons and the
  // magnet's timer. Without the run:: prefix the name would find this method instead. Codes 3 and
  // -3 have no icon and fall to the default.
  run::ApplyPowerUp(code, {nullptr, PowerUp_doubleCoins, PowerUp_shield, coinMagnet.Get(), shield.Get()});
  switch (code) {
    case 1:
      // Drops the blink still pending from an earlier magnet, so the time starts afresh: taken at
      // 0 s and again at 10.5 s, the magnet blinks from 28 s, not from 17.5 s.
      CancelInvoke("pustiAnimacijuBlinkanja");
      PlayDefault(Child(kMagnetIcon));
      Invoke("pustiAnimacijuBlinkanja", kMagnetSeconds);
      break;
    case 2:
      if (wasDoubled) break;
      PlayDefault(Child(kDoubleCoinsIcon));
      if (auto* builder = level::LevelFactory::instance) builder->doubleCoinsCollected = true;
      break;
    case -1:
      // A blink left pending would start on the hidden icon and bring it back at full size, the
      // first key of its clip.
      CancelInvoke("pustiAnimacijuBlinkanja");
      HideIcon(Child(kMagnetIcon));
      break;
    case -2:
      HideIcon(Child(kDoubleCoinsIcon));
      break;
    default:
      break;
  }
}

// Reached through the name given to Invoke and CancelInvoke, so a rename has to change those
// strings too.
void Manage::pustiAnimacijuBlinkanja() {
  if (missions::MissionManager::missionsComplete) return;
  if (auto* holder = Child(kMagnetIcon))
    if (auto* a = holder->gameObject()->GetComponent<engine::Animation>()) a->Play("PowerUp Icon Disappear NEW");
  // Stands outside the icon check, so the magnet still ends in a HUD without the holder.
  Invoke("UgasiMagnet", kMagnetFadeSeconds);
}

void Manage::UgasiMagnet() {
  if (coinMagnet) coinMagnet->SetActive(false);
}

void Manage::CoinAdded() { AddCoins(PowerUp_doubleCoins ? 2 : 1); }

// ---- keep playing ----

void Manage::ShowKeepPlayingScreen() {
  ++lossReports;
  // Active time stands still while the offer is up; Revive starts it again.
  measureTime = false;
  const std::string popup = kKeepPlaying;
  SetNumber(popup + "/Text/Banana Number", keepPlayingCount + 1);
  SetNumber(popup + "/CoinsHolder/Coins/Coins Number", StagesParser::currentMoney);
  SetNumber(popup + "/Bananas/Banana Number", StagesParser::currentBananas);
  SetNumber(popup + "/Text/BananaCost", StagesParser::bananaCost);
  OpenPopup(Child("Keep Playing HOLDER"));
  makniPopup = 3;
}

void Manage::Revive() {
  const std::string popup = kKeepPlaying;
  // The count is also the price. It is raised from 0 to 1 here and by one after each paid revive,
  // so revives cost 1, 2, then 3 bananas.
  if (keepPlayingCount == 0) keepPlayingCount = 1;
  // Too few bananas: the offer stays as it was and shows the shortfall.
  if (StagesParser::currentBananas < keepPlayingCount) {
    PlayDefault(Child(popup + "/Bananas"));
    return;
  }
  SetPauseButton(true);
  measureTime = true;
  makniPopup = 0;
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
  CloseHolder(Child("Keep Playing HOLDER"));
  StagesParser::currentBananas -= keepPlayingCount;
  Store(PlayerPrefsKeys::TOTAL_BANANAS, StagesParser::currentBananas);
  SetNumber(popup + "/Bananas/Banana Number", StagesParser::currentBananas);
  // The payment is already stored when the callback runs, and the price rises only after it.
  if (reviveMonkey) reviveMonkey();
  keepPlayingCount += 1;
}

// Cancel or the back key: the offer goes as it goes after a revive, so the
// lose popup that takes its place is not drawn over it.
void Manage::DeclineKeepPlaying() {
  CloseHolder(Child("Keep Playing HOLDER"));
  makniPopup = 0;
  showFailedScreen();
}

void Manage::BuyBanana() {
  const std::string popup = kKeepPlaying;
  if (StagesParser::currentMoney <= StagesParser::bananaCost) {
    PlayDefault(Child(popup + "/CoinsHolder/Coins"));
    return;
  }
  if (PlaySounds::soundOn) PlaySounds::Play_CollectBanana();
  // Raised before the coins are taken, because the lambda reads this count when the commit is
  // made; raised later, the old count would be stored with the new balance.
  StagesParser::currentBananas += 1;
  shop::ShopMoney::Add(-StagesParser::bananaCost, [] {  // a banana and its price in one commit
    engine::PlayerPrefs::SetInt(PlayerPrefsKeys::TOTAL_BANANAS, StagesParser::currentBananas);
  });
  StagesParser::ServerUpdate = 1;
  SetNumber(popup + "/Bananas/Banana Number", StagesParser::currentBananas);
  CountMoney(Label(popup + "/CoinsHolder/Coins/Coins Number"), -StagesParser::bananaCost);
}

}  // namespace game::runner::run
