/*
 * Turns resource paths into text, JSON and descriptors, logging a failed text or JSON load and
 * returning nothing for it. A load runs down one chain: LoadJson parses what LoadText returns,
 * LoadText takes the text out of LoadTextAsset, and LoadTextAsset finds the file on disk. ListText
 * goes the other way, from files back to resource paths, and LoadAllText feeds those paths into
 * LoadTextAsset. No state is kept here: the content folder and the path check belong to
 * ContentFolder, descriptor parsing to ResourceDescriptors.
 */
#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/util/ContentFolder.h"
#include "engine/util/ResourceDescriptors.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Files.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The order is the lookup priority: with both.json and both.txt present, LoadTextAsset returns the
// .json one. Matching is case-sensitive, so ListText passes over a .XML file.
constexpr std::array<std::string_view, 5> kTextExtensions = {".json", ".xml", ".txt", ".csv",
                                                             ".bytes"};
constexpr std::array<std::string_view, 4> kDescriptorSuffixes = {".sprite", ".texture", ".audio",
                                                                 ".font"};

// The error_code overload does not throw on a missing or unreadable path; it reads as false, as in
// IsRegularFile.
bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The resource path of a text file, or nothing when the file is not one.
std::optional<std::string> TextResourcePath(const fs::path& relative) {
  std::string ext = relative.extension().string();
  if (std::find(kTextExtensions.begin(), kTextExtensions.end(), ext) == kTextExtensions.end())
    return std::nullopt;
  fs::path stem = relative;
  stem.replace_extension();
  // lessons/hero.sprite.json has the stem lessons/hero.sprite, whose own extension .sprite marks a
  // descriptor, so it is left out. Only .json files get this second look.
  if (ext == ".json") {
    std::string inner = stem.extension().string();
    if (std::find(kDescriptorSuffixes.begin(), kDescriptorSuffixes.end(), inner) !=
        kDescriptorSuffixes.end())
      return std::nullopt;
  }
  return stem.generic_string();
}

}  // namespace

std::optional<TextAsset> Resources::LoadTextAsset(std::string_view path) {
  std::optional<fs::path> base = FileFor(path, "");  // logs a refused path
  if (!base) return std::nullopt;
  for (std::string_view ext : kTextExtensions) {
    // Appending keeps dots in the path: odd.name/v1..2 becomes odd.name/v1..2.txt, where
    // replace_extension would cut the name.
    fs::path file = *base;
    file += ext;
    if (!IsRegularFile(file)) continue;
    auto text = ContentFolder::ReadText(file);
    // A file that exists but cannot be read ends the lookup, so one with a later extension does
    // not stand in for it.
    if (!text) {
      Log::Error("[Resources] Cannot read " + file.string());
      return std::nullopt;
    }
    return TextAsset{fs::path(std::string(path)).filename().string(), std::string(path),
                     std::move(*text)};
  }
  Log::Warning("[Resources] No text resource at " + std::string(path));
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto asset = LoadTextAsset(path);
  if (!asset) return std::nullopt;
  return std::move(asset->text);
}

std::optional<json> Resources::LoadJson(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  json doc = ParseBoundedJson(*text, path);
  if (doc.is_discarded()) {
    Log::Error("[Resources] Broken JSON in " + std::string(path));
    return std::nullopt;
  }
  return doc;
}

std::vector<std::string> Resources::ListText(std::string_view folder) {
  std::vector<std::string> paths;
  if (!IsAllowedPath(folder)) {
    Log::Error("[Resources] Refused path outside the content folder: " + std::string(folder));
    return paths;
  }
  fs::path root = contentDir();
  fs::path dir = folder.empty() ? root : root / std::string(folder);
  if (!IsDirectory(dir)) {
    Log::Warning("[Resources] No resource folder " + std::string(folder));
    return paths;
  }
  std::error_code ec;
  // Stepping with an error code ends the loop on a failure instead of throwing, and the paths
  // found so far are still returned.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative to the root, not to dir, so that a listed path can go straight back into
    // LoadTextAsset.
    if (auto path = TextResourcePath(it->path().lexically_relative(root))) paths.push_back(*path);
  }
  if (ec) Log::Error("[Resources] Cannot list " + dir.string() + ": " + ec.message());
  std::sort(paths.begin(), paths.end());
  // The same path with two extensions is one resource.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

// A file that fails to load is left out, so the result can be shorter than the list.
std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
  std::vector<TextAsset> assets;
  for (const std::string& path : ListText(folder))
    if (auto asset = LoadTextAsset(path)) assets.push_back(std::move(*asset));
  return assets;
}

bool Resources::IsAllowedPath(std::string_view path) { return ContentFolder::IsAllowedPath(path); }

std::optional<fs::path> Resources::FileFor(std::string_view path, std::string_view extension) {
  return ContentFolder::FileFor(path, extension);
}

fs::path Resources::contentDir() { return ContentFolder::Path(); }

void Resources::SetContentDir(fs::path folder) { ContentFolder::Set(std::move(folder)); }

std::optional<SpriteInfo> Resources::LoadSprite(std::string_view path) {
  return ResourceDescriptors::LoadSprite(path);
}

std::optional<TextureInfo> Resources::LoadTexture(std::string_view path) {
  return ResourceDescriptors::LoadTexture(path);
}

std::optional<AudioClipInfo> Resources::LoadAudioClip(std::string_view path) {
  return ResourceDescriptors::LoadAudioClip(path);
}

std::optional<FontInfo> Resources::LoadFont(std::string_view path) {
  return ResourceDescriptors::LoadFont(path);
}

}  // namespace engine
