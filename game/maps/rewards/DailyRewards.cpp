/*
 * Decides once per start whether the player has returned on the next calendar day, and shows the
 * reward for the day reached. Start loads the stored series day, hands the stored leave time and
 * the current time to Decide, moves LevelReward accordingly, then logs, saves and shows the
 * result. Pause and quit write the leave time that the next Start compares against. LevelReward is
 * static, so other code can read the day without holding the component. No coins are added here;
 * the code only picks the day and plays its animations.
 */
#include "game/maps/rewards/DailyRewards.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/maps/rewards/RacunanjeVremena.h"

namespace game::maps {

using engine::Log;
using engine::PlayerPrefs;

// Compares day numbers, not elapsed hours: leaving at 23:00 on 5 June and returning at 00:00 on 6
// June gives 1 and so NextDay, while 08:00 to 23:00 on one date gives 0.
DailyRewards::Outcome DailyRewards::Decide(const CalendarTime& q, const CalendarTime& n) {
  const std::int64_t days = n.DayNumber() - q.DayNumber();
  if (days <= 0) return Outcome::SameDay;  // also a clock turned back
  return days == 1 ? Outcome::NextDay : Outcome::Reset;
}

void DailyRewards::Start() {
  LevelReward = PlayerPrefs::HasKey(kDayKey) ? PlayerPrefs::GetInt(kDayKey) : 0;
  // 0 is allowed as well as 1 to 6, because it stands for a series that has not begun. Everything
  // below relies on this range, including the text built from the day.
  if (LevelReward < 0 || LevelReward > kDays) {
    Log::Error(std::string("[DailyRewards] the stored ") + kDayKey + " " +
               std::to_string(LevelReward) + " is out of range; the days start again");
    LevelReward = 0;
  }
  // RacunanjeVremena writes this key in its Awake when it is absent, so with that component on the
  // hub a first launch goes on below and ends as SameDay.
  if (!PlayerPrefs::HasKey(RacunanjeVremena::kQuitKey)) {
    Log::Info("PrvoPokretanje");
    LevelReward = 0;
    PlayerPrefs::SetInt(kDayKey, 0);
    PlayerPrefs::Save();
    return;
  }
  const std::optional<CalendarTime> q = RacunanjeVremena::StoredQuitTime();
  if (!q) {
    Log::Warning("[DailyRewards] VremeQuit is not readable; no daily reward decided");
    return;
  }
  const CalendarTime n = CalendarTime::Now();
  danSada = std::to_string(n.day), mesecSada = std::to_string(n.month);
  godinaSada = std::to_string(n.year);
  danSacuvan = std::to_string(q->day), mesecSacuvan = std::to_string(q->month);
  godinaSacuvana = std::to_string(q->year);
  const Outcome outcome = Decide(*q, n);
  // Must be worked out before LevelReward changes: from day 6, NextDay returns 1, and afterwards
  // that 1 could not be told from a first day.
  const bool wrapped = outcome == Outcome::NextDay && LevelReward >= kDays;
  if (outcome == Outcome::NextDay) LevelReward = NextDay(LevelReward);
  // The day of the return itself counts as day 1, so a reset also shows and saves a reward.
  if (outcome == Outcome::Reset) LevelReward = 1;
  LogOutcome(outcome, wrapped, *q, n);
  // Leaves before the save and the panel, so a second start on the same date writes nothing and
  // plays nothing.
  if (outcome == Outcome::SameDay) return;
  if (auto* panel = engine::GameObject::Find("DailyReward"))
    if (auto* animation = panel->GetComponent<engine::Animation>()) animation->Play("DailyDolazak");
  PlayerPrefs::SetInt(kDayKey, LevelReward);
  PlayerPrefs::Save();
  PrikaziDailyReward(LevelReward);
}

// Only words the decision that Start has already made. It must run after LevelReward has moved,
// since the day in the text is the new one.
void DailyRewards::LogOutcome(Outcome o, bool wrapped, const CalendarTime& q,
                              const CalendarTime& n) const {
  const std::string day = std::to_string(LevelReward);
  if (o == Outcome::SameDay) {
    Log::Info("Nije novi dan jos uvek");
    return;
  }
  const bool next = o == Outcome::NextDay;
  // With a different year, NextDay can only mean 31 December to 1 January.
  if (n.year != q.year) {
    Log::Info("Nije ista godina");
    Log::Info(next ? "Prvi dan u Novoj Godini, i izasao iz app 31. decembra, dobija Daily Rewards"
                   : "Resetuj Daily Rewards, nije bio redovan zbog Nove godine");
  } else if (n.month == q.month) {
    Log::Info("Ista godina");
    Log::Info("Isti mesec: " + std::to_string(n.month - q.month));
    if (!next)
      Log::Info("Resetuj rewards, isti mesec je samo sto je proslo vise od 2 dana");
    else if (wrapped)
      Log::Info("Proslo 6 dana. Redovan bio ali resetuj :" + day);
    else
      Log::Info("Dobio si nagradu! Novi dan je. Dan: " + day);
  } else {
    Log::Info("Ista godina");
    Log::Info("Nije isti mesec");
    if (!next) {
      Log::Info(n.day != 1 ? "Resetuj Rewards, posto je novi mesec i razlika je vise od 2 dana"
                           : "Prelazak iz meseca u mesec. Resetuj Rewards, proslo vise od 2 dana");
    } else if (q.month == 2) {
      Log::Info("Mesec je Februar");
      Log::Info("Dobio si nagradu! Prelazak iz Februara u Mart.");
    } else if (CalendarTime::DaysInMonth(q.year, q.month) == 30) {
      Log::Info("Prethodni Mesec ima 30 dan");
      Log::Info("Dobio si nagradu! Prelazak iz meseca u mesec.");
    } else {
      Log::Info("Prethodni Mesec ima 31 dan");
      Log::Info(wrapped ? "Dobio si nagradu! Prelazak iz meseca u mesec i proslo 6 dana:" + day
                                 : "Dobio si nagradu! Prelazak iz meseca u mesec:" + day);
    }
  }
}

void DailyRewards::PrikaziDailyReward(int day) {
  Log::Info("Trenutni dan nagrade je: " + std::to_string(day));
  if (auto* light = engine::GameObject::Find("SpotLight"))
    if (auto* animation = light->GetComponent<engine::Animation>())
      animation->Play("DailyReward" + std::to_string(day));
  // Days 1 to 5 have plain names and day 6 has its own, so these strings must match the scene's
  // objects.
  const std::string tileName = day <= 5 ? "Day " + std::to_string(day) : "Day 6 - Magic Box";
  engine::GameObject* tile = engine::GameObject::Find(tileName);
  if (!tile || tile->transform()->childCount() == 0) return;
  engine::Transform* first = tile->transform()->GetChild(0);
  if (auto* animator = first->gameObject()->GetComponent<engine::Animator>())
    animator->Play("CollectDailyRewardTab");
  // Other particle systems under the tile's first child are left as they are; the name alone
  // selects the one to play.
  for (auto* fx : first->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    if (fx->gameObject()->name() == "DailyRewardParticlesIdle") fx->Play();
}

// Coming back only logs. The series moves in Start, not on resume.
void DailyRewards::OnApplicationPause(bool paused) {
  if (!paused) {
    Log::Info("Usao nazad u aplikaciju iz Pause");
    return;
  }
  RacunanjeVremena::StoreLeaveTime();
  PlayerPrefs::Save();
}

void DailyRewards::OnApplicationQuit() {
  RacunanjeVremena::StoreLeaveTime();
  PlayerPrefs::Save();
}

}  // namespace game::maps
