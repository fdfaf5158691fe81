#pragma once
// The date service: fetches the current date from the date page (setting
// "datePageUrl", https only; empty turns it off) and counts it on by game
// seconds. Without a date it holds kNoDate (year 42).
//
//   engine::GameObject::Create("Time")->AddComponent<TimeManager>();  // renames, survives scenes
//   if (!TimeManager::HasDate()) ...;      // off, unreachable or a bad answer
//   std::optional<CalendarTime> d = TimeManager::ParseDatePage("27/12/2026/18/05");
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/maps/rewards/CalendarTime.h"

namespace game::maps {

class TimeManager : public engine::Behaviour<TimeManager> {
 public:
  static constexpr std::string_view kUrlSetting = "datePageUrl";
  static constexpr double kTimeoutSeconds = 5;
  static constexpr std::size_t kMaxBody = 4096;
  static constexpr CalendarTime kNoDate{42, 1, 1, 1, 1, 1};

  inline static CalendarTime currentDate = kNoDate;
  static bool HasDate() { return currentDate.year != kNoDate.year; }

  // "d/m/y/h/min": exactly five decimal fields of a real date and time
  // (blanks around the whole body allowed); none otherwise.
  static std::optional<CalendarTime> ParseDatePage(std::string_view body);

  void GetCurrentTime();
  engine::Routine CountTime();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  static void DeclareMethods(engine::MethodTable& t);

 private:
  engine::Routine Fetch();
  static void StoreReferenceDate();
  inline static engine::Ref<TimeManager> instance_;
};

}  // namespace game::maps
