#pragma once
// The hub's treasure chest "Kovceg": a three-hour countdown on real time,
// shown on the chest, that survives a stay away through "VremeBrojaca" and
// the elapsed seconds of RacunanjeVremena; when it runs out the chest can be
// collected once for 100 coins.
//
//   hub->AddComponent<RacunanjeVremena>();  hub->AddComponent<TimeReward>();
//   if (TimeReward::PokupiTimeNagradu) reward->PokupiNagradu();   // tap on the chest or its label
//   PlayerPrefs::SetFloat("VremeBrojaca", TimeReward::VremeBrojaca);  // on every road out of the hub
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game::maps {

class TimeReward : public engine::Behaviour<TimeReward> {
 public:
  static constexpr float kFullTime = 10800;  // three hours
  static constexpr int kCoins = 100;
  static constexpr const char* kCountdownKey = "VremeBrojaca";
  static constexpr const char* kCollectState = "Kovceg Collect Animation";

  inline static float VremeBrojaca = kFullTime;  // remaining seconds
  inline static bool PokupiTimeNagradu = false;   // the chest can be collected

  float VremeZaOduzimanje = 0;
  int Sati = 0, Minuti = 0, Sekunde = 0;
  engine::Ref<engine::GameObject> Kovceg;

  // hh:mm:ss of a remaining time, truncated to whole seconds.
  static std::string FormatCountdown(float seconds);
  // The stored countdown as the chest may use it: a value that is not a
  // number or lies beyond three hours either way is a broken save, logged,
  // and the full wait.
  static float CheckedCountdown(float stored);

  void PokupiNagradu();
  void DelayZaOdbrojavanje();
  void SkloniCoinsReward();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  static void DeclareMethods(engine::MethodTable& t);

 private:
  void Odbrojavanje();
  // Takes the time away off the stored countdown; true when that makes it ready.
  bool OduzmiVremeOdsustva();
  void PrikaziSpremno();
  void PrikaziCekanje();
  void SacuvajBrojac();
  void SetChestPart(const char* path, bool shown);
  // The countdown ends VremeBrojaca real seconds from now.
  void RunFromNow();

  double countdownEnd_ = 0;  // real time at which the countdown ends
};

}  // namespace game::maps
