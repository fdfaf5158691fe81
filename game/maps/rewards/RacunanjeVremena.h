#pragma once
// Remembers when the hub was last left (or the app paused or quit) under
// "VremeQuit" and works out how many whole seconds have passed since then.
//
//   hub->AddComponent<RacunanjeVremena>();   // wakes before any Start
//   int away = RacunanjeVremena::UkupnoSekundi;   // read by the chest at its start
//   RacunanjeVremena::StoreLeaveTime();            // the hub's world-map entries
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/maps/rewards/CalendarTime.h"

namespace game::maps {

class RacunanjeVremena : public engine::Behaviour<RacunanjeVremena> {
 public:
  static constexpr const char* kQuitKey = "VremeQuit";
  static constexpr const char* kCheckKey = "ProveriVreme";

  inline static int UkupnoSekundi = 0;  // seconds since "VremeQuit"
  inline static std::string Vreme;      // that span as text

  // The stored leave time; none when absent or not readable.
  static std::optional<CalendarTime> StoredQuitTime();
  // "VremeQuit" = now (the caller saves).
  static void StoreLeaveTime();
  // Whole seconds from `from` to `to`; a clock turned back counts as 0.
  static int SecondsBetween(const CalendarTime& from, const CalendarTime& to);

  int proveriVreme = 0;
  std::string sacuvanoVreme, trenutnoVreme;  // as stored and now, as text
  int sati = 0, minuti = 0, sekunde = 0;      // parts of the span

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Recomputes UkupnoSekundi; leaves it as it was when the stored time is unreadable.
  void Izracunaj();
  void SacuvajIzlazak();
};

}  // namespace game::maps
