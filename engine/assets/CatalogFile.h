#pragma once
// The catalogue file: the entries of the asset catalogue, read from our own
// JSON format. Bad entries are logged and left out; the rest still loads.
//
//   std::string why;
//   auto file = engine::CatalogFile::Parse(text, "catalog.json", {{"remoteContentBase", b}}, &why);
//   for (const engine::CatalogEntry& e : file->entries) Index(e.key, e.labels);
//
// Format (every member but "entries" optional):
//
//   {"format": 1, "id": "MathMonkeyContent",
//    "remoteCatalog": "{remoteContentBase}/catalog_content.json",
//    "entries": [
//      {"key": "Assets/Configs/MapAll.json", "labels": ["ConfigTable"], "type": "text",
//       "file": "configs/MapAll.json"},
//      {"key": "Assets/StageResources/Books/1/p1.png", "labels": ["Common"], "type": "texture",
//       "bundle": "{remoteContentBase}/bundles/book1_p1.png", "size": 2048, "sha256": "9f86..."},
//      {"key": "Assets/StageResources/Audio/p1.mp3", "type": "audioClip", "file": "audio/p1.mp3",
//       "length": 3.5, "channels": 1, "frequency": 44100},
//      {"key": "Prefab/Common/Star", "type": "template", "template": "Prefab/Common/Star"}]}
//
// An entry has exactly one location: "file", a path under the catalogue
// file's folder (no "..", no leading '/', no backslash); "bundle", a remote
// address, with the bundle's "size" in bytes and its "sha256" in hex; or
// "template", a path registered with engine::Templates (templates only).
// A bundle holds one asset: its file exactly as it would lie under "file".
// Text is UTF-8, a texture a PNG or JPEG, an audio clip its encoded sound
// file (audio entries state "length" in seconds). "name", the asset's name,
// defaults to the last part of the key without its extension. Keys are
// unique. In "bundle" and "remoteCatalog", "{name}" is replaced by the
// value of that placeholder given to Parse. The remote catalogue has the same
// format; its hash file lies beside it, named with ".hash" for ".json", and
// holds the hex SHA-256 of the catalogue file's bytes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/CatalogTypes.h"

namespace engine {

struct CatalogEntry {
  std::string key;
  std::string name;
  std::vector<std::string> labels;
  AssetType type = AssetType::Text;
  std::string file;          // local
  std::string bundle;        // remote
  std::int64_t size = 0;     // remote
  std::string sha256;        // remote, lower-case
  std::string templatePath;  // template
  double length = 0;         // audio clips
  int channels = 1;
  int frequency = 44100;

  bool remote() const { return !bundle.empty(); }
  bool HasLabel(std::string_view label) const;
  ResourceLocation Location() const;
  // Tells two versions of one key apart: a changed location is a new asset.
  std::string Identity() const;
};

class CatalogFile {
 public:
  static constexpr int Format = 1;

  // Nothing (with the reason in `error`) when the text is not a catalogue
  // at all; single bad entries are only logged.
  static std::optional<CatalogFile> Parse(std::string_view text, std::string_view source,
                                          const std::map<std::string, std::string>& placeholders,
                                          std::string* error = nullptr);

  std::string id = "Catalog";
  std::string remoteCatalog;  // address of the remote catalogue file; empty for none
  std::vector<CatalogEntry> entries;
};

}  // namespace engine
