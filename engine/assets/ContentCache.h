#pragma once
// What the asset catalogue keeps on the device: downloaded bundles, each
// checked against its SHA-256 before it is stored and again before use, and
// the last remote catalogue applied.
//
//   engine::ContentCache cache(engine::SystemInfo::persistentDataPath() + "/AssetCatalog");
//   using Result = engine::ContentCache::StoreResult;
//   if (cache.StoreBundle(entry.sha256, bytes, &why) == Result::Mismatch) Drop();  // nothing kept
//   auto bytes = cache.ReadBundle(entry.sha256);  // a damaged copy is deleted
//
// Layout: bundles/<sha256> (a bundle is named by its digest, never by a key
// or an address) and remote/catalog.json with remote/catalog.state.json
// ({"hash": ..., "builtin": ...}: the catalogue's digest and that of the
// built-in catalogue it was applied over). Files are written whole, through
// a temporary file and a rename.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentCache {
 public:
  explicit ContentCache(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  // A stored bundle of this digest and size (its bytes are checked on read).
  bool HasBundle(std::string_view sha256, std::int64_t size) const;
  // The stored bytes when they still match the digest; a copy that no longer
  // does is logged, deleted and reads as missing.
  std::optional<std::string> ReadBundle(std::string_view sha256) const;
  enum class StoreResult { Stored, Mismatch, WriteFailed };
  // Keeps nothing when the bytes do not match the digest or cannot be
  // written; why a write failed goes to `error`.
  StoreResult StoreBundle(std::string_view sha256, std::string_view bytes,
                          std::string* error) const;

  struct SavedCatalog {
    std::string text;
    std::string hash;
  };
  // The remote catalogue saved over this built-in catalogue, when intact.
  std::optional<SavedCatalog> LoadCatalog(std::string_view builtinDigest) const;
  bool SaveCatalog(std::string_view text, std::string_view hash,
                   std::string_view builtinDigest) const;

 private:
  std::filesystem::path BundlePath(std::string_view sha256) const;

  std::filesystem::path folder_;
};

}  // namespace engine
