// The update configuration the game downloads before it starts.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "game/frame/update/UpdateManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  nlohmann::json root;
  if (!game::frame::UpdateManager::TryParseJson(fuzz::Text(data, size), root)) return 0;
  // The version and catalogue texts it carries go through the same helpers
  // the update step uses.
  std::vector<std::string> texts;
  const nlohmann::json flat = root.flatten();
  for (const auto& item : flat.items())
    if (item.value().is_string()) texts.push_back(item.value().get<std::string>());
  for (std::size_t i = 0; i < texts.size() && i < 16; ++i) {
    (void)game::frame::UpdateManager::IsLess(texts[i], "1.2.3");
    (void)game::frame::UpdateManager::IsLess("1.2.3", texts[i]);
    (void)game::frame::UpdateManager::IsSafeCatalogName(texts[i]);
  }
  return 0;
}
