#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Files.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::array<std::string_view, 5> kTextExtensions = {".json", ".xml", ".txt", ".csv",
                                                             ".bytes"};
constexpr std::array<std::string_view, 4> kDescriptorSuffixes = {".sprite", ".texture", ".audio",
                                                                 ".font"};

struct State {
  fs::path explicitDir;
  std::optional<fs::path> foundDir;
};

State& TheState() {
  static State state;
  return state;
}

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

fs::path SearchContentDir() {
  if (const char* env = std::getenv("GAME_CONTENT_DIR"); env != nullptr && *env != '\0') {
    if (IsDirectory(env)) return env;
    Log::Error(std::string("[Resources] GAME_CONTENT_DIR is not a folder: ") + env);
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    if (IsDirectory(dir / "content")) return dir / "content";
    if (IsDirectory(dir.parent_path() / "content")) return dir.parent_path() / "content";
  }
  fs::path source = fs::path(GAME_SOURCE_DIR) / "content";
  if (!IsDirectory(source))
    Log::Error("[Resources] No content folder found; using " + source.string());
  return source;
}

// Text from editors that put a byte-order mark in front.
std::optional<std::string> ReadText(const fs::path& file) {
  std::optional<std::string> text = ReadWholeFile(file);
  if (text) StripUtf8Bom(*text);
  return text;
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
  if (ext == ".json") {
    std::string inner = stem.extension().string();
    if (std::find(kDescriptorSuffixes.begin(), kDescriptorSuffixes.end(), inner) !=
        kDescriptorSuffixes.end())
      return std::nullopt;
  }
  return stem.generic_string();
}

std::optional<json> LoadDescriptor(std::string_view path, std::string_view type) {
  std::string suffix = "." + std::string(type) + ".json";
  auto file = Resources::FileFor(path, suffix);
  if (!file) return std::nullopt;
  auto text = ReadText(*file);
  if (!text) {
    Log::Warning("[Resources] No " + std::string(type) + " at " + std::string(path));
    return std::nullopt;
  }
  json doc = ParseBoundedJson(*text, file->string());
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("[Resources] Broken " + std::string(type) + " descriptor " + file->string());
    return std::nullopt;
  }
  if (auto it = doc.find("type"); it != doc.end() && *it != type) {
    Log::Error("[Resources] " + file->string() + " is not a " + std::string(type) + " descriptor");
    return std::nullopt;
  }
  return doc;
}

// Reads field `key` into `out`; a missing optional field keeps its default.
// Returns false (and logs) for a wrong type or a missing required field.
template <typename T>
bool Field(const json& doc, const char* key, T& out, bool required, std::string_view path) {
  auto it = doc.find(key);
  if (it == doc.end()) {
    if (required) Log::Error("[Resources] " + std::string(path) + ": missing \"" + key + "\"");
    return !required;
  }
  bool ok;
  if constexpr (std::is_same_v<T, std::string>)
    ok = it->is_string();
  else if constexpr (std::is_integral_v<T>)
    ok = it->is_number_integer();
  else if constexpr (std::is_floating_point_v<T>)
    ok = it->is_number();
  else
    ok = it->is_array() && it->size() == out.size() &&
         std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); });
  if (!ok) {
    Log::Error("[Resources] " + std::string(path) + ": bad \"" + key + "\"");
    return false;
  }
  it->get_to(out);
  return true;
}

bool PositiveSize(int width, int height, std::string_view path) {
  if (width > 0 && height > 0) return true;
  Log::Error("[Resources] " + std::string(path) + ": width and height must be positive");
  return false;
}

}  // namespace

bool Resources::IsAllowedPath(std::string_view path) {
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.starts_with('/')) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> Resources::FileFor(std::string_view path, std::string_view extension) {
  if (!IsAllowedPath(path)) {
    Log::Error("[Resources] Refused path outside the content folder: " + std::string(path));
    return std::nullopt;
  }
  if (path.empty()) {
    Log::Error("[Resources] Empty resource path");
    return std::nullopt;
  }
  return contentDir() / (std::string(path) + std::string(extension));
}

std::optional<TextAsset> Resources::LoadTextAsset(std::string_view path) {
  std::optional<fs::path> base = FileFor(path, "");  // logs a refused path
  if (!base) return std::nullopt;
  for (std::string_view ext : kTextExtensions) {
    fs::path file = *base;
    file += ext;
    if (!IsRegularFile(file)) continue;
    auto text = ReadText(file);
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
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (auto path = TextResourcePath(it->path().lexically_relative(root))) paths.push_back(*path);
  }
  if (ec) Log::Error("[Resources] Cannot list " + dir.string() + ": " + ec.message());
  std::sort(paths.begin(), paths.end());
  // The same path with two extensions is one resource.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
  std::vector<TextAsset> assets;
  for (const std::string& path : ListText(folder))
    if (auto asset = LoadTextAsset(path)) assets.push_back(std::move(*asset));
  return assets;
}

std::optional<SpriteInfo> Resources::LoadSprite(std::string_view path) {
  auto doc = LoadDescriptor(path, "sprite");
  if (!doc) return std::nullopt;
  SpriteInfo info;
  info.path = path;
  bool ok = Field(*doc, "width", info.width, true, path) &&
            Field(*doc, "height", info.height, true, path) &&
            Field(*doc, "pixelsPerUnit", info.pixelsPerUnit, false, path) &&
            Field(*doc, "border", info.border, false, path) &&
            Field(*doc, "pivot", info.pivot, false, path) &&
            Field(*doc, "image", info.image, false, path) &&
            PositiveSize(info.width, info.height, path);
  if (ok && info.pixelsPerUnit <= 0) {
    Log::Error("[Resources] " + std::string(path) + ": pixelsPerUnit must be positive");
    ok = false;
  }
  if (!ok) return std::nullopt;
  return info;
}

std::optional<TextureInfo> Resources::LoadTexture(std::string_view path) {
  auto doc = LoadDescriptor(path, "texture");
  if (!doc) return std::nullopt;
  TextureInfo info;
  info.path = path;
  if (!(Field(*doc, "width", info.width, true, path) &&
        Field(*doc, "height", info.height, true, path) &&
        Field(*doc, "image", info.image, false, path) &&
        PositiveSize(info.width, info.height, path)))
    return std::nullopt;
  return info;
}

std::optional<AudioClipInfo> Resources::LoadAudioClip(std::string_view path) {
  auto doc = LoadDescriptor(path, "audio");
  if (!doc) return std::nullopt;
  AudioClipInfo info;
  info.path = path;
  if (!(Field(*doc, "length", info.length, true, path) &&
        Field(*doc, "channels", info.channels, false, path) &&
        Field(*doc, "frequency", info.frequency, false, path) &&
        Field(*doc, "file", info.file, false, path)))
    return std::nullopt;
  if (info.length < 0 || info.channels <= 0 || info.frequency <= 0) {
    Log::Error("[Resources] " + std::string(path) + ": length, channels or frequency out of range");
    return std::nullopt;
  }
  return info;
}

std::optional<FontInfo> Resources::LoadFont(std::string_view path) {
  auto doc = LoadDescriptor(path, "font");
  if (!doc) return std::nullopt;
  FontInfo info;
  info.path = path;
  if (!(Field(*doc, "name", info.name, true, path) && Field(*doc, "size", info.size, false, path)))
    return std::nullopt;
  return info;
}

fs::path Resources::contentDir() {
  State& state = TheState();
  if (!state.explicitDir.empty()) return state.explicitDir;
  if (!state.foundDir) state.foundDir = SearchContentDir();
  return *state.foundDir;
}

void Resources::SetContentDir(fs::path folder) {
  State& state = TheState();
  state.explicitDir = std::move(folder);
  state.foundDir.reset();
}

}  // namespace engine
