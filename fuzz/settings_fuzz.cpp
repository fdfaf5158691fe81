// A settings overlay file, then every kind of getter over its keys.
#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "fuzz/FuzzSupport.h"

// Loads the input as a settings overlay and, if that succeeds, reads six keys through five getters
// each, so a value is also asked for as types it does not have.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // Settings outlive the call; the reset keeps one input's values from reaching the next.
  engine::Settings::Reset();
  std::filesystem::path file = fuzz::WriteScratch("settings.json", fuzz::Text(data, size));
  if (!engine::Settings::LoadOverlay(file)) return 0;
  static const char* kKeys[] = {"dataDir", "frameRate", "gatewayUrl", "timeout", "quality", "x"};
  for (const char* key : kKeys) {
    (void)engine::Settings::GetString(key);
    (void)engine::Settings::GetInt(key);
    (void)engine::Settings::GetDouble(key);
    (void)engine::Settings::GetBool(key);
    (void)engine::Settings::Get(key);
  }
  return 0;
}
