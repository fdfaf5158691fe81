/*
 * Maps asset types to their names and back through one table, so a new row serves both directions.
 */
#include "engine/assets/CatalogTypes.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<AssetType, std::string_view>, 5> kNames = {{
    {AssetType::Text, "text"},
    {AssetType::Texture, "texture"},
    {AssetType::AudioClip, "audioClip"},
    {AssetType::Template, "template"},
    {AssetType::Catalog, "catalog"},
}};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return name;
  // Reached for a value that has no row; each enumerator has one today.
  return "unknown";
}

// The match is exact, so "Text" fails, and `type` keeps its old value when the answer is false.
bool ParseAssetType(std::string_view name, AssetType& type) {
  for (const auto& [t, n] : kNames) {
    // The catalogue's own files are not entries.
    if (n == name && t != AssetType::Catalog) {
      type = t;
      return true;
    }
  }
  return false;
}

}  // namespace engine
