/*
 * Keeps downloaded bundles and the last applied remote catalogue under one folder, identified by
 * SHA-256 digest. A bundle is hashed before it is written and again when it is read, while the
 * presence check compares only the file size. The catalogue is saved with a small state file, and
 * loading accepts the pair only if the text matches its digest and the built-in catalogue is still
 * the same one. Nothing but the folder path is held in memory, so each call looks at the disk
 * afresh.
 */
#include "engine/assets/ContentCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Files.h"
#include "engine/util/Sha256.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Exactly 64 lower-case hex digits. Digests become file names, so this also keeps separators and
// ".." out of the path.
bool IsDigest(std::string_view hex) {
  return hex.size() == 64 && std::all_of(hex.begin(), hex.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Whole or not at all: a crash mid-write leaves only the temporary file.
bool WriteFile(const fs::path& file, std::string_view bytes, std::string* error) {
  // A failure here is not checked, because opening the file below then fails and reports it.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path part = file;
  // Beside the target, so the rename stays within one folder.
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes out buffered bytes now, since an error on closing in the destructor would go unseen.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + part.string();
      fs::remove(part, ec);
      return false;
    }
  }
  // Replaces a file that is already there.
  fs::rename(part, file, ec);
  if (ec) {
    if (error) *error = "cannot write " + file.string() + ": " + ec.message();
    fs::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace

ContentCache::ContentCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path ContentCache::BundlePath(std::string_view sha256) const {
  return folder_ / "bundles" / std::string(sha256);
}

bool ContentCache::HasBundle(std::string_view sha256, std::int64_t size) const {
  if (!IsDigest(sha256)) return false;
  std::error_code ec;
  auto bytes = fs::file_size(BundlePath(sha256), ec);
  // On failure file_size returns the largest value, which would turn into -1 in the cast, so ec is
  // tested first.
  return !ec && static_cast<std::int64_t>(bytes) == size;
}

std::optional<std::string> ContentCache::ReadBundle(std::string_view sha256) const {
  if (!IsDigest(sha256)) return std::nullopt;
  fs::path file = BundlePath(sha256);
  auto bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  if (Sha256::Hex(*bytes) == sha256) return bytes;
  Log::Error("[AssetCatalog] Cached bundle " + file.string() +
             " does not match its SHA-256; discarded");
  std::error_code ec;
  // Without the removal, HasBundle would go on reporting a damaged copy of the right length as
  // present.
  fs::remove(file, ec);
  return std::nullopt;
}

ContentCache::StoreResult ContentCache::StoreBundle(std::string_view sha256, std::string_view bytes,
                                                    std::string* error) const {
  // A malformed digest also counts as a mismatch, and in both cases `error` is left untouched.
  if (!IsDigest(sha256) || Sha256::Hex(bytes) != sha256) return StoreResult::Mismatch;
  return WriteFile(BundlePath(sha256), bytes, error) ? StoreResult::Stored
                                                     : StoreResult::WriteFailed;
}

std::optional<ContentCache::SavedCatalog> ContentCache::LoadCatalog(
    std::string_view builtinDigest) const {
  auto stateText = ReadWholeFile(folder_ / "remote" / "catalog.state.json");
  auto text = ReadWholeFile(folder_ / "remote" / "catalog.json");
  if (!stateText || !text) return std::nullopt;
  json state = ParseBoundedJson(*stateText, "remote/catalog.state.json");
  if (!state.is_object() || !state.contains("hash") || !state["hash"].is_string() ||
      !state.contains("builtin") || !state["builtin"].is_string()) {
    Log::Error("[AssetCatalog] Saved remote catalogue state is damaged; ignored");
    return std::nullopt;
  }
  // A new app version brings its own catalogue; what was applied over the old one is stale.
  if (state["builtin"] != builtinDigest) {
    Log::Info("[AssetCatalog] Saved remote catalogue belongs to another built-in catalogue");
    return std::nullopt;
  }
  std::string hash = state["hash"];
  // Also catches a save cut off between its two files: the new catalogue then stands beside the
  // old state, whose hash does not fit it.
  if (Sha256::Hex(*text) != hash) {
    Log::Error("[AssetCatalog] Saved remote catalogue does not match its SHA-256; ignored");
    return std::nullopt;
  }
  return SavedCatalog{std::move(*text), std::move(hash)};
}

bool ContentCache::SaveCatalog(std::string_view text, std::string_view hash,
                               std::string_view builtinDigest) const {
  std::string error;
  json state = {{"hash", hash}, {"builtin", builtinDigest}};
  // The catalogue first: a state without its catalogue is never read as valid.
  bool ok = WriteFile(folder_ / "remote" / "catalog.json", text, &error) &&
            WriteFile(folder_ / "remote" / "catalog.state.json", state.dump(), &error);
  if (!ok) Log::Error("[AssetCatalog] Cannot save the remote catalogue: " + error);
  return ok;
}

}  // namespace engine
