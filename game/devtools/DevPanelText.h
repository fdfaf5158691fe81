#pragma once
// What the developer panels share in their log lines: the time stamp, the
// secrets shown only masked, error reports cut into lines, and the gateway
// address they start from.
//
//   DevPanelText::Mask(token);                        // "eyJh…(212)"
//   for (auto& line : DevPanelText::ErrorLines(report)) Log(line);
#include <string>
#include <string_view>
#include <vector>

namespace game::devtools {

class DevPanelText {
 public:
  // The setting that lets the developer panels, the story harness and the
  // console gesture exist at all; off in the shipped settings.
  static constexpr std::string_view kDeveloperModeKey = "developerMode";
  static bool DeveloperMode();

  // "HH:mm:ss" in local time.
  static std::string Stamp();
  static std::string Mask(std::string_view secret);
  // The pieces between line feeds, trimmed, empty ones left out.
  static std::vector<std::string> ErrorLines(std::string_view error);
  // The gateway address of the configured back end, https.
  static std::string DefaultGatewayUrl();
  static std::string YesNo(bool yes) { return yes ? "是" : "否"; }
  static std::string TrueFalse(bool b) { return b ? "True" : "False"; }
  static std::string Join(const std::vector<std::string>& items, std::string_view separator);
};

}  // namespace game::devtools
