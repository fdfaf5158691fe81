// The stored stars-and-stages value, read by a running store.
#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "fuzz/FuzzSupport.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"

using game::frame::PlayerPrefsKeys;
using game::frame::StagesParser;

namespace {

// One engine for the whole run: the store is made once and asked to load
// again for every input.
engine::testing::Harness& Store() {
  static engine::testing::Harness* harness = [] {
    engine::Settings::Set("dataDir", (fuzz::Scratch() / "data").string());
    engine::Settings::Set(StagesParser::kProbeUrlSetting, "");
    auto* h = new engine::testing::Harness();
    h->RegisterScene("Start", 0, [](engine::Scene&) {
      engine::GameObject::Create("Store")->AddComponent<StagesParser>();
    });
    h->Launch();
    h->Step();
    return h;
  }();
  return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::testing::Harness& h = Store();
  engine::PlayerPrefs::DeleteKey(PlayerPrefsKeys::FIRST_SAVE_18819);
  engine::PlayerPrefs::SetString(PlayerPrefsKeys::STARS_AND_STAGES,
                                 std::string(fuzz::Text(data, size)));
  if (StagesParser* store = StagesParser::Instance()) store->CallLoad();
  h.Step(2);
  return 0;
}
