#pragma once
// The asset catalogue's index: the built-in catalogue file, the remote
// catalogue applied over it, and the merged entries looked up by key and
// label. It only answers questions; loads and downloads ask it.
//
//   engine::CatalogIndex index;
//   if (std::string why; index.Load(Resources::contentDir() / "catalog.json", &why))
//     for (const engine::CatalogEntry* e : index.Resolve("ConfigTable", std::nullopt)) Use(*e);
//
// The remote catalogue's entries take the place of the built-in ones with the
// same key, and the built-in remote entries go; the order is the built-in
// catalogue's, with new remote entries at the end.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/CatalogFile.h"
#include "engine/assets/CatalogTypes.h"

namespace engine {

class CatalogIndex {
 public:
  using Entries = std::vector<const CatalogEntry*>;

  // Default: Resources::contentDir() / "catalog.json".
  void SetCatalogFile(std::filesystem::path file) { catalogFile_ = std::move(file); }
  std::filesystem::path catalogFile() const;

  // Reads and indexes the catalogue file; false, with the reason, when it is
  // missing or broken (the index then keeps what it had).
  bool Load(std::string* error);
  bool IsLoaded() const { return loaded_; }
  // Puts the remote catalogue over the built-in one; `hash` is its digest.
  void ApplyRemote(CatalogFile remote, std::string hash);

  const CatalogFile& builtin() const { return builtin_; }
  // Local entries' files lie here.
  const std::filesystem::path& folder() const { return folder_; }
  // A local entry's file: beside the catalogue, or, for the content's own
  // catalogue, wherever the content folder finds it (the build makes some).
  std::filesystem::path LocalFile(const std::string& file) const;
  const std::string& builtinDigest() const { return builtinDigest_; }
  // Of the catalogue in use: the remote one, else the built-in file.
  const std::string& knownHash() const { return knownHash_; }
  const std::vector<CatalogEntry>& entries() const { return entries_; }

  const CatalogEntry* Find(const std::string& key) const;
  // The entry of the key and those under the label, in catalogue order;
  // `type` filters.
  Entries Resolve(const std::string& keyOrLabel, std::optional<AssetType> type) const;
  Entries Merge(const std::vector<std::string>& keysOrLabels, MergeMode mode,
                std::optional<AssetType> type) const;

  // The values of the "{name}" placeholders of catalogue files.
  static std::map<std::string, std::string> Placeholders();
  // "\"a\", \"b\"" for messages; "(nothing)" for none.
  static std::string Quoted(const std::vector<std::string>& items);

 private:
  void Rebuild();

  std::filesystem::path catalogFile_;
  std::filesystem::path folder_;
  bool loaded_ = false;
  CatalogFile builtin_;
  std::optional<CatalogFile> remote_;
  std::string builtinDigest_;
  std::string knownHash_;

  std::vector<CatalogEntry> entries_;  // built-in merged with remote, catalogue order
  std::unordered_map<std::string, std::size_t> keyIndex_;
  std::unordered_map<std::string, std::vector<std::size_t>> labelIndex_;
};

}  // namespace engine
