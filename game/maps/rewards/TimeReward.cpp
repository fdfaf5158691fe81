/*
 * Runs the chest's countdown and pays its reward. The chest is either waiting, when Update
 * recomputes VremeBrojaca from the fixed end time countdownEnd_, or collectable, when
 * PokupiTimeNagradu is true and the counting rests. Start and a resume load the stored remainder
 * and take off RacunanjeVremena::UkupnoSekundi, which must be up to date by then. PokupiNagradu
 * pays, starts the next countdown, and begins a chain of delayed calls that counts up the coins
 * and hides their panel.
 */
#include "game/maps/rewards/TimeReward.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/maps/rewards/RacunanjeVremena.h"
#include "game/shop/ShopMoney.h"

namespace game::maps {

using engine::PlayerPrefs;
using frame::StagesParser;

namespace {

engine::TextMesh* Label(engine::GameObject* root, const char* path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

// Whole seconds of a countdown, in a range where the cast is defined.
int WholeSeconds(float seconds) {
  if (!(seconds > 0)) return 0;  // NaN too
  return static_cast<int>(std::min(seconds, 1e9f));
}

// Real seconds as the frame loop measures them: they run on at any frame
// rate and time scale, and a double does not drift over hours.
double WallSeconds() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// The frame in which the countdown (re)starts counts, as every later one does.
void TimeReward::RunFromNow() {
  // The frame's own length is taken off again, so an Update in the same frame already reads less
  // than VremeBrojaca: a full wait shows 02:59:59 and not 03:00:00.
  countdownEnd_ = WallSeconds() - engine::Time::unscaledDeltaTime() + VremeBrojaca;
}

// Invoke finds the delayed methods by these names, so a renamed method needs its string changed
// here and in the call.
void TimeReward::DeclareMethods(engine::MethodTable& t) {
  t.Add("PokupiNagradu", &TimeReward::PokupiNagradu);
  t.Add("DelayZaOdbrojavanje", &TimeReward::DelayZaOdbrojavanje);
  t.Add("SkloniCoinsReward", &TimeReward::SkloniCoinsReward);
}

std::string TimeReward::FormatCountdown(float seconds) {
  const int t = WholeSeconds(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return text;
}

float TimeReward::CheckedCountdown(float stored) {
  // Negative values pass, because taking off the time away can leave one: 600 stored and 3600 away
  // give -3000, which means ready.
  if (std::isfinite(stored) && stored >= -kFullTime && stored <= kFullTime) return stored;
  engine::Log::Error(std::string("[TimeReward] the stored ") + kCountdownKey + " " +
                     std::to_string(stored) + " is out of range; the countdown starts again");
  return kFullTime;
}

void TimeReward::Start() {
  Kovceg = engine::GameObject::Find("Kovceg");
  // The flag is static and may still be true from an earlier visit to the scene.
  PokupiTimeNagradu = false;
  if (PlayerPrefs::HasKey(kCountdownKey)) {
    VremeBrojaca = CheckedCountdown(PlayerPrefs::GetFloat(kCountdownKey));
    if (OduzmiVremeOdsustva()) {
      // No end time is set here: Update does not count while the chest is collectable, and
      // PokupiNagradu sets one before counting resumes.
      PrikaziSpremno();
      return;
    }
  } else {
    VremeBrojaca = kFullTime;
  }
  RunFromNow();
  PrikaziCekanje();
}

bool TimeReward::OduzmiVremeOdsustva() {
  VremeZaOduzimanje = static_cast<float>(RacunanjeVremena::UkupnoSekundi);
  // An absence of 10799 seconds or more is enough for any stored value up to the full wait, so the
  // remainder is simply 0.
  if (RacunanjeVremena::UkupnoSekundi >= kFullTime - 1) {
    VremeBrojaca = 0;
    return true;
  }
  VremeBrojaca -= VremeZaOduzimanje;
  // Less than one second counts as finished, as in Odbrojavanje, where 0.5 truncates to 0.
  return VremeBrojaca < 1;
}

void TimeReward::Update() {
  if (!PokupiTimeNagradu) Odbrojavanje();
}

void TimeReward::Odbrojavanje() {
  // Read off real time, not summed frame by frame: a float sum of small
  // deltas drifts by seconds an hour, and game time stops with the time scale.
  VremeBrojaca = static_cast<float>(countdownEnd_ - WallSeconds());
  const int t = WholeSeconds(VremeBrojaca);
  Sati = t / 3600;
  Minuti = t / 60 % 60;
  Sekunde = t % 60;
  // Returns before the label is written, so the collect text set by PrikaziSpremno is not replaced
  // by 00:00:00.
  if (t <= 0) {
    PrikaziSpremno();
    return;
  }
  if (auto* label = Label(Kovceg.Get(), "Text/Collect")) label->text = FormatCountdown(VremeBrojaca);
}

void TimeReward::SetChestPart(const char* path, bool shown) {
  if (!Kovceg) return;
  if (engine::Transform* t = Kovceg->transform()->Find(path)) t->gameObject()->SetActive(shown);
}

void TimeReward::PrikaziSpremno() {
  PokupiTimeNagradu = true;
  engine::GameObject* chest = Kovceg.Get();
  if (!chest) return;
  if (auto* collider = chest->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
  if (auto* label = Label(chest, "Text/Collect")) label->text = frame::LanguageManager::Collect;
  SetChestPart("Text/Coin Number", true);
  SetChestPart("Text/Coin", true);
  SetChestPart("Novcici", true);
  if (auto* animator = chest->GetComponent<engine::Animator>()) animator->Play(kCollectState);
}

void TimeReward::PrikaziCekanje() {
  SetChestPart("Text/Coin Number", false);
  SetChestPart("Text/Coin", false);
  SetChestPart("Novcici", false);
  if (Kovceg)
    if (auto* collider = Kovceg->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

void TimeReward::PokupiNagradu() {
  // The flag is cleared below, so a second tap before the next countdown ends pays nothing.
  if (!PokupiTimeNagradu) return;
  // Must come before RunFromNow, which builds the end time from this value.
  VremeBrojaca = kFullTime;
  RunFromNow();
  PokupiTimeNagradu = false;
  shop::ShopMoney::Add(kCoins);
  // The count-up starts from the total before this reward.
  if (auto* label = Label(engine::GameObject::Find("CoinsReward"), "Coins Number"))
    label->text = std::to_string(StagesParser::currentMoney - kCoins);
  Invoke("DelayZaOdbrojavanje", 1.5);
  SetChestPart("Text/Coin Number", false);
  SetChestPart("Text/Coin", false);
}

void TimeReward::DelayZaOdbrojavanje() {
  engine::TextMesh* label = Label(engine::GameObject::Find("CoinsReward"), "Coins Number");
  if (!label) return;
  // Without a parser there is no count-up, and the label goes straight to the new total.
  if (StagesParser* parser = StagesParser::Instance())
    StartRoutine(parser->moneyCounter(kCoins, engine::Ref<engine::TextMesh>(label), true));
  else
    label->text = std::to_string(StagesParser::currentMoney);
  Invoke("SkloniCoinsReward", 1.2);
}

void TimeReward::SkloniCoinsReward() {
  if (auto* panel = engine::GameObject::Find("CoinsReward"))
    if (auto* animation = panel->GetComponent<engine::Animation>())
      animation->Play("CoinsRewardOdlazak");
}

void TimeReward::SacuvajBrojac() {
  // Stores the remainder only. The time that passes afterwards comes from the leave time
  // RacunanjeVremena stores, so both belong to the same pause or quit.
  PlayerPrefs::SetFloat(kCountdownKey, VremeBrojaca);
  PlayerPrefs::Save();
}

void TimeReward::OnApplicationPause(bool paused) {
  if (paused) {
    SacuvajBrojac();
    return;
  }
  // Reloads the remainder saved at the pause, so the time away is taken off once and from that
  // value. UkupnoSekundi must already hold this absence, which is why RacunanjeVremena is added to
  // the hub first.
  VremeBrojaca = CheckedCountdown(PlayerPrefs::GetFloat(kCountdownKey, VremeBrojaca));
  if (OduzmiVremeOdsustva()) PrikaziSpremno();
  // The old end time did not allow for the absence as stored, so it is built anew from the reduced
  // remainder.
  RunFromNow();
}

void TimeReward::OnApplicationQuit() { SacuvajBrojac(); }

}  // namespace game::maps
