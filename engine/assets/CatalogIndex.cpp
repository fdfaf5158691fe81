/*
 * Merges the built-in catalogue with an optional remote one and answers lookups by key and label.
 * Load and ApplyRemote replace a source and then call Rebuild, which makes the merged list and
 * both lookup maps anew; the maps hold positions in that list. Find, Resolve and Merge return
 * pointers into it, so a result is valid only until the next successful Load or ApplyRemote.
 */
#include "engine/assets/CatalogIndex.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/device/Settings.h"
#include "engine/util/ContentFolder.h"
#include "engine/util/Files.h"
#include "engine/util/Sha256.h"

namespace engine {
namespace fs = std::filesystem;

fs::path CatalogIndex::catalogFile() const {
  return catalogFile_.empty() ? Resources::contentDir() / "catalog.json" : catalogFile_;
}

fs::path CatalogIndex::LocalFile(const std::string& file) const {
  return catalogFile_.empty() ? ContentFolder::Locate(file) : folder_ / file;
}

std::map<std::string, std::string> CatalogIndex::Placeholders() {
  // Trailing slashes are cut because addresses are written as "{remoteContentBase}/...", which
  // would otherwise come out with a double slash.
  std::string base = Settings::GetString("remoteContentBase");
  while (base.ends_with('/')) base.pop_back();
  return {{"remoteContentBase", base}};
}

std::string CatalogIndex::Quoted(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "\"" : ", \"") + item + "\"";
  return out.empty() ? "(nothing)" : out;
}

// Nothing is assigned until reading and parsing have both succeeded, so a failure leaves the index
// as it was. error must not be null. Success drops an applied remote catalogue, which then has to
// be applied again.
bool CatalogIndex::Load(std::string* error) {
  fs::path file = catalogFile();
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text) {
    *error = "cannot read the catalogue " + file.string();
    return false;
  }
  std::optional<CatalogFile> parsed =
      CatalogFile::Parse(*text, file.string(), Placeholders(), error);
  if (!parsed) return false;
  folder_ = file.parent_path();
  builtin_ = std::move(*parsed);
  builtinDigest_ = Sha256::Hex(*text);
  knownHash_ = builtinDigest_;
  remote_.reset();
  Rebuild();
  loaded_ = true;
  return true;
}

void CatalogIndex::ApplyRemote(CatalogFile remote, std::string hash) {
  remote_ = std::move(remote);
  knownHash_ = std::move(hash);
  Rebuild();
}

// Built-in a, b, old (a bundle) and c under remote new and b give a, remote b, c, new: old goes
// because the remote catalogue does not list it. Even a remote catalogue without entries removes
// the built-in bundles.
void CatalogIndex::Rebuild() {
  entries_.clear();
  std::unordered_map<std::string, std::size_t> remoteKeys;
  std::vector<bool> placed;
  if (remote_) {
    for (std::size_t i = 0; i < remote_->entries.size(); ++i)
      remoteKeys[remote_->entries[i].key] = i;
    placed.assign(remote_->entries.size(), false);
  }
  // Built-in order first, remote entries in place of the keys they replace.
  for (const CatalogEntry& entry : builtin_.entries) {
    if (auto it = remoteKeys.find(entry.key); it != remoteKeys.end()) {
      entries_.push_back(remote_->entries[it->second]);
      placed[it->second] = true;
    } else if (!(remote_ && entry.remote())) {
      entries_.push_back(entry);
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (!placed[i]) entries_.push_back(remote_->entries[i]);

  keyIndex_.clear();
  labelIndex_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    keyIndex_[entries_[i].key] = i;
    for (const std::string& label : entries_[i].labels) {
      auto& list = labelIndex_[label];
      // Positions only rise here, so a label repeated within one entry can only match the last
      // item, and the lists stay sorted.
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }
}

const CatalogEntry* CatalogIndex::Find(const std::string& key) const {
  auto it = keyIndex_.find(key);
  return it == keyIndex_.end() ? nullptr : &entries_[it->second];
}

CatalogIndex::Entries CatalogIndex::Resolve(const std::string& keyOrLabel,
                                            std::optional<AssetType> type) const {
  std::vector<std::size_t> found;
  if (auto it = keyIndex_.find(keyOrLabel); it != keyIndex_.end()) found.push_back(it->second);
  if (auto it = labelIndex_.find(keyOrLabel); it != labelIndex_.end())
    found.insert(found.end(), it->second.begin(), it->second.end());
  // The key's own entry may also carry the label, and its position was put first; sorting restores
  // catalogue order and brings the two copies together for unique.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  Entries out;
  for (std::size_t i : found)
    if (!type || entries_[i].type == *type) out.push_back(&entries_[i]);
  return out;
}

CatalogIndex::Entries CatalogIndex::Merge(const std::vector<std::string>& keysOrLabels,
                                          MergeMode mode, std::optional<AssetType> type) const {
  Entries out;
  if (keysOrLabels.empty()) return out;
  switch (mode) {
    // An item whose entries are all of another type counts as not found, and the next one is
    // tried.
    case MergeMode::UseFirst:
      for (const std::string& item : keysOrLabels)
        if (Entries found = Resolve(item, type); !found.empty()) return found;
      break;
    // The result follows the order of the request; an entry already added by an earlier item keeps
    // its place.
    case MergeMode::Union:
      for (const std::string& item : keysOrLabels)
        for (const CatalogEntry* e : Resolve(item, type))
          if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
      break;
    case MergeMode::Intersection: {
      // The first item sets the order, and an item that finds nothing empties the result.
      out = Resolve(keysOrLabels.front(), type);
      for (std::size_t i = 1; i < keysOrLabels.size(); ++i) {
        Entries other = Resolve(keysOrLabels[i], type);
        std::erase_if(out, [&](const CatalogEntry* e) {
          return std::find(other.begin(), other.end(), e) == other.end();
        });
      }
      break;
    }
  }
  return out;
}

}  // namespace engine
