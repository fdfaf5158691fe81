/*
 * Turns the text of a catalogue into a CatalogFile. Parse first settles what concerns the whole
 * document (JSON, format, id, remote address) and gives up at the first fault; then it passes the
 * entries one by one to ReadEntry, where a fault costs only that entry and is logged with its
 * position and key. Placeholders are filled in while reading, so entries hold finished addresses,
 * and CatalogEntry's methods work from the stored fields alone.
 */
#include "engine/assets/CatalogFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/util/BoundedJson.h"

namespace engine {
using nlohmann::json;

namespace {

// Replaces one placeholder after another in the map's key order, so a value that itself contains a
// later name in braces is expanded too. Names missing from the map stay in the text.
std::string Expand(std::string text, const std::map<std::string, std::string>& placeholders) {
  for (const auto& [name, value] : placeholders)
    text = Strings::Replace(text, "{" + name + "}", value);
  return text;
}

bool IsSha256(std::string_view hex) {
  return hex.size() == 64 && std::all_of(hex.begin(), hex.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

// Lets a check set its reason and leave in one statement, as nullopt_t converts to the optional
// being returned. The text must not be empty: Parse takes an empty reason to mean that the entry
// holds a value.
std::nullopt_t Bad(std::string& why, std::string text) {
  why = std::move(text);
  return std::nullopt;
}

// The pointer refers into the given object and is valid only while that lives unchanged. A member
// with the value null is found, so it fails the type checks instead of counting as absent.
const json* Member(const json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// Reads one entry; the reason it is unusable otherwise.
std::optional<CatalogEntry> ReadEntry(const json& item,
                                      const std::map<std::string, std::string>& placeholders,
                                      std::string& why) {
  if (!item.is_object()) return Bad(why, "not an object");
  CatalogEntry e;
  const json* key = Member(item, "key");
  if (!key || !key->is_string() || key->get<std::string>().empty()) return Bad(why, "no \"key\"");
  e.key = key->get<std::string>();

  const json* type = Member(item, "type");
  if (!type || !type->is_string() || !ParseAssetType(type->get<std::string>(), e.type))
    return Bad(why, "unknown \"type\"");

  if (const json* labels = Member(item, "labels")) {
    if (!labels->is_array()) return Bad(why, "\"labels\" is not a list");
    for (const json& label : *labels) {
      if (!label.is_string() || label.get<std::string>().empty())
        return Bad(why, "a label is not a non-empty text");
      e.labels.push_back(label.get<std::string>());
    }
  }
  if (const json* name = Member(item, "name")) {
    if (!name->is_string() || name->get<std::string>().empty())
      return Bad(why, "\"name\" is not a non-empty text");
    e.name = name->get<std::string>();
  } else {
    // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, so the whole key is used.
    // "Assets/Configs/MapAll.json" gives "MapAll.json" and then "MapAll".
    std::string last = e.key.substr(e.key.find_last_of('/') + 1);
    e.name = std::filesystem::path(last).stem().string();
  }

  const json* file = Member(item, "file");
  const json* bundle = Member(item, "bundle");
  const json* templ = Member(item, "template");
  // Each comparison adds 0 or 1, so no location sums to 0 and "file" with "bundle" to 2. The
  // branches below rely on this: the last one uses templ without a null check.
  if ((file != nullptr) + (bundle != nullptr) + (templ != nullptr) != 1)
    return Bad(why, "needs exactly one of \"file\", \"bundle\" and \"template\"");
  // The two sides differ in both wrong cases: a template located by a file or bundle, and another
  // type located by a template path.
  if ((templ != nullptr) != (e.type == AssetType::Template))
    return Bad(why, "templates, and only they, are located by \"template\"");

  if (file) {
    if (!file->is_string() || file->get<std::string>().empty() ||
        !Resources::IsAllowedPath(file->get<std::string>()))
      return Bad(why, "\"file\" is not a path inside the catalogue's folder");
    e.file = file->get<std::string>();
  } else if (bundle) {
    if (!bundle->is_string() || bundle->get<std::string>().empty())
      return Bad(why, "\"bundle\" is not an address");
    e.bundle = Expand(bundle->get<std::string>(), placeholders);
    const json* size = Member(item, "size");
    // is_number_integer also accepts unsigned values above the int64 range; those turn negative in
    // the conversion, 18446744073709551615 into -1, and are refused here. Zero is allowed.
    if (!size || !size->is_number_integer() || size->get<std::int64_t>() < 0)
      return Bad(why, "a bundle needs its \"size\" in bytes");
    e.size = size->get<std::int64_t>();
    const json* sha = Member(item, "sha256");
    if (!sha || !sha->is_string() || !IsSha256(sha->get<std::string>()))
      return Bad(why, "a bundle needs its \"sha256\" in hex");
    e.sha256 = Strings::ToLowerInvariant(sha->get<std::string>());
  } else {
    if (!templ->is_string() || templ->get<std::string>().empty())
      return Bad(why, "\"template\" is not a path");
    e.templatePath = templ->get<std::string>();
  }

  if (e.type == AssetType::AudioClip) {
    const json* length = Member(item, "length");
    if (!length || !length->is_number() || length->get<double>() < 0)
      return Bad(why, "an audio clip needs its \"length\" in seconds");
    e.length = length->get<double>();
    for (auto [name, field] : {std::pair{"channels", &e.channels}, {"frequency", &e.frequency}}) {
      const json* v = Member(item, name);
      if (!v) continue;
      // The range is checked on the JSON number before get<int>() narrows it; 4294967297 would
      // otherwise become 1.
      if (!v->is_number_integer() || *v <= 0 || *v > INT_MAX)
        return Bad(why, std::string("\"") + name + "\" is not a positive whole number");
      *field = v->get<int>();
    }
  }
  return e;
}

}  // namespace

bool CatalogEntry::HasLabel(std::string_view label) const {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

ResourceLocation CatalogEntry::Location() const {
  ResourceLocation loc;
  loc.key = key;
  loc.type = type;
  loc.remote = remote();
  loc.internalId = remote() ? bundle : (type == AssetType::Template ? templatePath : file);
  loc.size = size;
  loc.sha256 = sha256;
  return loc;
}

// A bundle is identified by its digest, so the same bytes at a new address stay the same asset.
// Files and templates go by path, and the prefix keeps equal paths of different kinds apart.
std::string CatalogEntry::Identity() const {
  if (remote()) return "bundle:" + sha256;
  if (type == AssetType::Template) return "template:" + templatePath;
  return "file:" + file;
}

std::optional<CatalogFile> CatalogFile::Parse(
    std::string_view text, std::string_view source,
    const std::map<std::string, std::string>& placeholders, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<CatalogFile> {
    if (error) *error = std::string(source) + ": " + why;
    return std::nullopt;
  };
  json doc = ParseBoundedJson(text, source);
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  if (const json* format = Member(doc, "format");
      format && (!format->is_number_integer() || *format != Format))
    return fail("format " + format->dump() + " is not " + std::to_string(Format));
  const json* entries = Member(doc, "entries");
  if (!entries || !entries->is_array()) return fail("no \"entries\" list");

  CatalogFile file;
  if (const json* id = Member(doc, "id")) {
    if (!id->is_string() || id->get<std::string>().empty())
      return fail("\"id\" is not a non-empty text");
    file.id = id->get<std::string>();
  }
  if (const json* remote = Member(doc, "remoteCatalog")) {
    // Anything but text becomes an empty address, which fails the ending check below. That check
    // runs after expansion, on the finished address.
    std::string address =
        remote->is_string() ? Expand(remote->get<std::string>(), placeholders) : std::string();
    // The hash file's address is derived from the name, so the name must fit.
    if (!address.ends_with(".json"))
      return fail("\"remoteCatalog\" is not the address of a .json file");
    file.remoteCatalog = std::move(address);
  }

  std::set<std::string> keys;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    std::string why;
    auto entry = ReadEntry((*entries)[i], placeholders, why);
    // Only entries that passed ReadEntry claim their key, so a broken one does not block a later
    // good one with the same key. Of two good ones the first stays.
    if (entry && !keys.insert(entry->key).second) why = "repeats key \"" + entry->key + "\"";
    if (!why.empty()) {
      const json* key = (*entries)[i].is_object() ? Member((*entries)[i], "key") : nullptr;
      std::string named = key && key->is_string() ? " (\"" + key->get<std::string>() + "\")" : "";
      Log::Error("[AssetCatalog] " + std::string(source) + ": entry " + std::to_string(i) + named +
                 " left out: " + why);
      continue;
    }
    file.entries.push_back(std::move(*entry));
  }
  return file;
}

}  // namespace engine
