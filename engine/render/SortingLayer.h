#pragma once
// The sorting layers renderers draw in, back to front. "Default" is always
// the first; the game names the rest once at start-up.
//
//   engine::SortingLayer::SetLayers({"Background", "Default", "Foreground", "UI"});
//   int v = engine::SortingLayer::GetLayerValue("Foreground");   // 2
//   renderer->sortingLayerName = "Foreground";
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  static const std::vector<std::string>& layers();
  // Keeps the given order; "Default" is put first when absent, duplicates
  // and empty names are dropped.
  static void SetLayers(std::vector<std::string> names);
  // Position in draw order; -1 for an unknown name.
  static int GetLayerValue(std::string_view name);
  static bool Exists(std::string_view name) { return GetLayerValue(name) >= 0; }
  static std::string LayerName(int value);  // "" when out of range
  static void Reset();                      // only "Default"
};

}  // namespace engine
