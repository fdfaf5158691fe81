/*
 * Keeps the time the player left in the preferences and turns it into the seconds spent away.
 * Awake and a resume call Izracunaj, which publishes the span in the static UkupnoSekundi, and
 * pause and quit store a new leave time. TimeReward reads that static, so this component has to
 * handle wake and resume before it.
 */
#include "game/maps/rewards/RacunanjeVremena.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::maps {

using engine::PlayerPrefs;

std::optional<CalendarTime> RacunanjeVremena::StoredQuitTime() {
  if (!PlayerPrefs::HasKey(kQuitKey)) return std::nullopt;
  return CalendarTime::Parse(PlayerPrefs::GetString(kQuitKey));
}

void RacunanjeVremena::StoreLeaveTime() {
  PlayerPrefs::SetString(kQuitKey, CalendarTime::Now().ToText());
}

// Clamping before the cast keeps the span inside int: a clock turned back an hour gives 0, and a
// huge gap stops at 1,000,000,000.
int RacunanjeVremena::SecondsBetween(const CalendarTime& from, const CalendarTime& to) {
  const std::int64_t span = to.SecondNumber() - from.SecondNumber();
  return static_cast<int>(std::clamp<std::int64_t>(span, 0, 1'000'000'000));
}

void RacunanjeVremena::Awake() {
  // On the first launch the current time becomes the leave time, so the time away is 0.
  if (!PlayerPrefs::HasKey(kQuitKey)) {
    StoreLeaveTime();
    PlayerPrefs::SetInt(kCheckKey, 0);
    PlayerPrefs::Save();
    UkupnoSekundi = 0;
    return;
  }
  proveriVreme = PlayerPrefs::GetInt(kCheckKey);
  Izracunaj();
}

void RacunanjeVremena::Izracunaj() {
  const std::optional<CalendarTime> stored = StoredQuitTime();
  if (!stored) {
    engine::Log::Warning("[RacunanjeVremena] VremeQuit is not readable; no time taken off");
    return;
  }
  const CalendarTime now = CalendarTime::Now();
  sacuvanoVreme = stored->ToText();
  trenutnoVreme = now.ToText();
  UkupnoSekundi = SecondsBetween(*stored, now);
  sati = UkupnoSekundi / 3600;
  // The parts are not padded: 3661 seconds become 1, 1 and 1, and the text "1:1:1".
  minuti = UkupnoSekundi / 60 % 60;
  sekunde = UkupnoSekundi % 60;
  Vreme = std::to_string(sati) + ":" + std::to_string(minuti) + ":" + std::to_string(sekunde);
  engine::Log::Info("Proslo je ukupno: " + std::to_string(UkupnoSekundi));
}

void RacunanjeVremena::SacuvajIzlazak() {
  StoreLeaveTime();
  PlayerPrefs::SetInt(kCheckKey, 1);
  PlayerPrefs::Save();
}

void RacunanjeVremena::OnApplicationPause(bool paused) {
  if (paused) {
    SacuvajIzlazak();
    return;
  }
  proveriVreme = PlayerPrefs::GetInt(kCheckKey);
  if (proveriVreme == 1)
    Izracunaj();
  else
    engine::Log::Info("Proveri vreme je 0");
}

void RacunanjeVremena::OnApplicationQuit() { SacuvajIzlazak(); }

}  // namespace game::maps
