/*
 * Loads sprite, texture, audio and font descriptors from JSON into info structs. Each public
 * loader takes the same path: LoadDescriptor finds, reads and parses the file and checks its kind,
 * Field copies single values into a struct that already holds the defaults, and range checks come
 * last. A failure at any step gives an empty optional, so a caller never receives a half-filled
 * struct. Nothing is cached here, so every call goes back to ContentFolder.
 */
#include "engine/util/ResourceDescriptors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/ContentFolder.h"

namespace engine {
using nlohmann::json;

namespace {

// `type` serves twice, as file suffix and as expected "type" value: "sprite" looks for
// ".sprite.json".
std::optional<json> LoadDescriptor(std::string_view path, std::string_view type) {
  std::string suffix = "." + std::string(type) + ".json";
  auto file = ContentFolder::FileFor(path, suffix);
  if (!file) return std::nullopt;
  auto text = ContentFolder::ReadText(*file);
  // A descriptor without readable text is only a warning; one that is there but malformed is an
  // error.
  if (!text) {
    Log::Warning("[Resources] No " + std::string(type) + " at " + std::string(path));
    return std::nullopt;
  }
  json doc = ParseBoundedJson(*text, file->string());
  // A discarded value is how nlohmann::json reports a failed parse without throwing. The object
  // check also turns away valid JSON such as [1,2], which has no named fields.
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("[Resources] Broken " + std::string(type) + " descriptor " + file->string());
    return std::nullopt;
  }
  // The JSON value itself is compared, so a "type" that is not a string, such as 5, counts as a
  // mismatch too.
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
  // The test is picked at compile time from the type of `out`, because get_to converts between
  // number kinds silently. An int field refuses 1.5 and even 256.0, while a float field accepts
  // 100. The last branch is for std::array: "border" needs exactly four numbers, "pivot" two.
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
  // get_to throws on a type it cannot convert; the check above has already returned for those.
  it->get_to(out);
  return true;
}

// Goes after both size fields in the && chains, so a missing width is not reported a second time
// through its default of 0.
bool PositiveSize(int width, int height, std::string_view path) {
  if (width > 0 && height > 0) return true;
  Log::Error("[Resources] " + std::string(path) + ": width and height must be positive");
  return false;
}

}  // namespace

std::optional<SpriteInfo> ResourceDescriptors::LoadSprite(std::string_view path) {
  auto doc = LoadDescriptor(path, "sprite");
  if (!doc) return std::nullopt;
  SpriteInfo info;
  info.path = path;
  // && stops at the first bad field, so a broken descriptor logs one error and not a series.
  bool ok = Field(*doc, "width", info.width, true, path) &&
            Field(*doc, "height", info.height, true, path) &&
            Field(*doc, "pixelsPerUnit", info.pixelsPerUnit, false, path) &&
            Field(*doc, "border", info.border, false, path) &&
            Field(*doc, "pivot", info.pivot, false, path) &&
            Field(*doc, "image", info.image, false, path) &&
            PositiveSize(info.width, info.height, path);
  // pixelsPerUnit divides the pixel size to give world units (256 / 100 = 2.56), so zero must not
  // get through.
  if (ok && info.pixelsPerUnit <= 0) {
    Log::Error("[Resources] " + std::string(path) + ": pixelsPerUnit must be positive");
    ok = false;
  }
  if (!ok) return std::nullopt;
  return info;
}

std::optional<TextureInfo> ResourceDescriptors::LoadTexture(std::string_view path) {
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

std::optional<AudioClipInfo> ResourceDescriptors::LoadAudioClip(std::string_view path) {
  auto doc = LoadDescriptor(path, "audio");
  if (!doc) return std::nullopt;
  AudioClipInfo info;
  info.path = path;
  if (!(Field(*doc, "length", info.length, true, path) &&
        Field(*doc, "channels", info.channels, false, path) &&
        Field(*doc, "frequency", info.frequency, false, path) &&
        Field(*doc, "file", info.file, false, path)))
    return std::nullopt;
  // A length of 0 passes, but 0 channels or a frequency of 0 does not. Fields left out hold 1 and
  // 44100 here and pass.
  if (info.length < 0 || info.channels <= 0 || info.frequency <= 0) {
    Log::Error("[Resources] " + std::string(path) + ": length, channels or frequency out of range");
    return std::nullopt;
  }
  return info;
}

std::optional<FontInfo> ResourceDescriptors::LoadFont(std::string_view path) {
  auto doc = LoadDescriptor(path, "font");
  if (!doc) return std::nullopt;
  FontInfo info;
  info.path = path;
  // Only the name is required: {"name":"Baloo"} loads with size 0.
  if (!(Field(*doc, "name", info.name, true, path) && Field(*doc, "size", info.size, false, path)))
    return std::nullopt;
  return info;
}

}  // namespace engine
