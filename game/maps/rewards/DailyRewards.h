#pragma once
// The six-day series: when the hub starts, one calendar day after the stored
// leave time moves the series on a day (day 6 is followed by day 1), a longer
// gap starts it again at day 1, and the same day (or a clock turned back)
// changes nothing; a new day shows the daily panel for it.
//
//   hub->AddComponent<DailyRewards>();
//   int coins = DailyRewards::DailyRewardAmount[DailyRewards::LevelReward - 1];
//   auto o = DailyRewards::Decide(stored, now);   // the pure decision
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/maps/rewards/CalendarTime.h"

namespace game::maps {

class DailyRewards : public engine::Behaviour<DailyRewards> {
 public:
  static constexpr const char* kDayKey = "LevelReward";
  static constexpr int kDays = 6;

  inline static std::array<int, kDays> DailyRewardAmount{100, 200, 300, 400, 500, 600};
  inline static int LevelReward = 0;  // 0 before the first day, then 1..6

  enum class Outcome { SameDay, NextDay, Reset };
  // By calendar dates: stored `q`, now `n`.
  static Outcome Decide(const CalendarTime& q, const CalendarTime& n);
  // The day after `day` in the series.
  static int NextDay(int day) { return day <= kDays - 1 ? day + 1 : 1; }

  std::string danSada, mesecSada, godinaSada;           // now, as decimal text
  std::string danSacuvan, mesecSacuvan, godinaSacuvana;  // the stored time

  void PrikaziDailyReward(int day);

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // `wrapped`: the day after day 6.
  void LogOutcome(Outcome o, bool wrapped, const CalendarTime& q, const CalendarTime& n) const;
};

}  // namespace game::maps
