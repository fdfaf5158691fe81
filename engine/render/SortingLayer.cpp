/*
 * Keeps one process-wide list of layer names, where a name's index is its draw value. All access
 * goes through a function-local static, built on first use, so lookups work before SetLayers has
 * run.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

}  // namespace

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

void SortingLayer::SetLayers(std::vector<std::string> names) {
  std::vector<std::string> out;
  for (auto& n : names)
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  // A list that already names "Default" keeps it where it stands, so its value can be other than
  // 0.
  if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
  Layers() = std::move(out);
}

int SortingLayer::GetLayerValue(std::string_view name) {
  auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

std::string SortingLayer::LayerName(int value) {
  auto& l = Layers();
  return value >= 0 && value < static_cast<int>(l.size()) ? l[value] : std::string();
}

void SortingLayer::Reset() { Layers() = {"Default"}; }

}  // namespace engine
