/*
 * Passes most requests on to the settings, the wall clock and the gateway code, so a secret is
 * masked the same way in panel lines as in gateway logs. No state is kept between calls.
 */
#include "game/devtools/DevPanelText.h"

#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/util/WallClock.h"
#include "game/net/ProtobuffManager.h"
#include "game/net/gateway/GatewayLog.h"

namespace game::devtools {

bool DevPanelText::DeveloperMode() { return engine::Settings::GetBool(kDeveloperModeKey, false); }

std::string DevPanelText::Stamp() { return engine::WallClock::LocalTimeText(); }

std::string DevPanelText::Mask(std::string_view secret) { return net::GatewayLog::Mask(secret); }

std::vector<std::string> DevPanelText::ErrorLines(std::string_view error) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\n\n b" gives "a" and "b": the empty middle piece is dropped after trimming. With <=, text
  // ending in a line feed gets one last empty pass, which adds nothing.
  while (start <= error.size()) {
    std::size_t end = error.find('\n', start);
    if (end == std::string_view::npos) end = error.size();
    std::string piece = engine::Strings::Trim(std::string(error.substr(start, end - start)));
    if (!piece.empty()) lines.push_back(std::move(piece));
    start = end + 1;
  }
  return lines;
}

std::string DevPanelText::DefaultGatewayUrl() {
  // An apiRoot with or without a final slash gives the same address.
  std::string root = engine::Strings::TrimEnd(engine::Settings::GetString("apiRoot"), '/');
  return net::ProtobuffManager::ForceHttps(root + std::string(net::ProtobuffManager::kGatewayPath));
}

std::string DevPanelText::Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += separator;
    out += item;
  }
  return out;
}

}  // namespace game::devtools
