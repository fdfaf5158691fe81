/*
 * Fetches a date page, parses it and keeps the static currentDate ticking between fetches. Awake
 * and each resume start Fetch; a good answer sets the date and restarts CountTime, while a failed
 * or malformed one puts back kNoDate and stops the counting. HasDate guards what is written to the
 * preferences, so the no-date value is not stored.
 */
#include "game/maps/rewards/TimeManager.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::maps {

using engine::PlayerPrefs;

// The names must match the strings given to StartRoutine and StopRoutine, which find the routine
// by them.
void TimeManager::DeclareMethods(engine::MethodTable& t) {
  t.Add("CountTime", &TimeManager::CountTime);
  t.Add("GetCurrentTime", &TimeManager::GetCurrentTime);
}

std::optional<CalendarTime> TimeManager::ParseDatePage(std::string_view body) {
  const std::string text = engine::Strings::Trim(body);
  const std::vector<std::string> fields = engine::Strings::Split(text, '/');
  if (fields.size() != 5) return std::nullopt;
  int values[5];
  for (int i = 0; i < 5; ++i) {
    const std::string& f = fields[i];
    // The limit of four digits, with the digit check below, keeps std::stoi from throwing or
    // overflowing.
    if (f.empty() || f.size() > 4) return std::nullopt;
    for (char c : f)
      if (c < '0' || c > '9') return std::nullopt;
    values[i] = std::stoi(f);
  }
  // The page gives the day first and CalendarTime takes the year first: "27/12/2026/18/05" becomes
  // {2026, 12, 27, 18, 5, 0}. The page has no seconds, so they start at 0.
  CalendarTime date{values[2], values[1], values[0], values[3], values[4], 0};
  if (!date.IsValid()) return std::nullopt;
  return date;
}

void TimeManager::Awake() {
  // An instance that fails to claim the singleton does not rename itself or fetch.
  if (!engine::Singleton<TimeManager>::Claim(instance_, *this)) return;
  gameObject()->SetName("TimeManager");
  GetCurrentTime();
}

void TimeManager::OnDestroy() {
  // Only the instance that holds the reference clears it, so destroying another one leaves it in
  // place.
  if (instance_.Get() == this) instance_ = nullptr;
}

void TimeManager::GetCurrentTime() { StartRoutine(Fetch()); }

engine::Routine TimeManager::Fetch() {
  const std::string url = engine::Settings::GetString(kUrlSetting);
  if (url.empty()) {  // the service is off: no date, no request
    currentDate = kNoDate;
    co_return;
  }
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(kTimeoutSeconds)->SetHttpsOnly(true);
  request->Send();
  co_await *request;
  std::optional<CalendarTime> date;
  const bool reached = request->result() == engine::WebRequest::Result::Success;
  // A body over kMaxBody is not parsed, so it ends as "ParseError" like any malformed answer.
  if (reached && request->text().size() <= kMaxBody) date = ParseDatePage(request->text());
  if (!reached) {
    engine::Log::Info("[TimeManager] date page failed: " + request->error());
  } else if (!date) {
    engine::Log::Info("ParseError");
  }
  request.reset();
  if (!date) {
    // The clock stops with the date: the no-date value must never tick into a date.
    StopRoutine("CountTime");
    currentDate = kNoDate;
    co_return;
  }
  currentDate = *date;
  // The running counter is stopped first; two at once would move the date on by two seconds each
  // second.
  StopRoutine("CountTime");
  StartRoutine("CountTime");
  StoreReferenceDate();
  engine::Log::Info("[TimeManager] date received: " + currentDate.ToText());
}

engine::Routine TimeManager::CountTime() {
  while (true) {
    co_await engine::WaitForSeconds{1};
    co_await engine::NextFrame{};
    if (HasDate()) currentDate = currentDate.PlusSeconds(1);
  }
}

void TimeManager::StoreReferenceDate() {
  // The key marks the reference date as written, so later fetches leave the first one in place.
  if (!HasDate() || PlayerPrefs::HasKey("scheduledNotification")) return;
  PlayerPrefs::SetInt("scheduledNotification", 1);
  PlayerPrefs::SetInt("minutessNotification", currentDate.minute);
  PlayerPrefs::SetInt("hourssNotification", currentDate.hour);
  PlayerPrefs::SetInt("yearsNotification", currentDate.year);
  PlayerPrefs::SetInt("daysNotification", currentDate.day);
  PlayerPrefs::SetInt("monthsNotification", currentDate.month);
  PlayerPrefs::Save();
}

void TimeManager::OnApplicationPause(bool paused) {
  if (!paused) {
    GetCurrentTime();  // every resume fetches anew
    return;
  }
  StopRoutine("CountTime");
  // Without a date the values from an earlier pause stay as they were.
  if (!HasDate()) return;
  PlayerPrefs::SetInt("minutes", currentDate.minute);
  PlayerPrefs::SetInt("hours", currentDate.hour);
  PlayerPrefs::SetInt("year", currentDate.year);
  PlayerPrefs::SetInt("day", currentDate.day);
  PlayerPrefs::SetInt("month", currentDate.month);
  PlayerPrefs::Save();
}

}  // namespace game::maps
