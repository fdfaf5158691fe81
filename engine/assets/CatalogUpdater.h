#pragma once
// The asset catalogue's remote side: checks for and applies remote catalogue
// updates, sizes and downloads bundles, and keeps both in the content cache
// (ContentCache.h). Every request goes through the location transform and the
// web-request hook, and only https addresses are fetched.
//
//   engine::CatalogUpdater updater(index, ops);  // as AssetCatalog wires it
//   updater.Restore();                           // the saved remote catalogue, at start
//   auto op = updater.DownloadDependencies({"Common"}, engine::MergeMode::Union, false);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/CatalogIndex.h"
#include "engine/assets/CatalogOperations.h"
#include "engine/assets/ContentCache.h"

namespace engine {

class WebRequest;

class CatalogUpdater {
 public:
  using Op = CatalogOperations::Op;
  // Rewrites the address of a remote location (a bundle, the remote
  // catalogue or its hash file) before it is fetched.
  using LocationTransform = std::function<std::string(const ResourceLocation&)>;
  // Adjusts each request the catalogue makes (a time-out, headers).
  using WebRequestHook = std::function<void(WebRequest&)>;

  static constexpr int MaxParallelDownloads = 4;

  CatalogUpdater(CatalogIndex& index, CatalogOperations& ops) : index_(index), ops_(ops) {}
  CatalogUpdater(const CatalogUpdater&) = delete;
  CatalogUpdater& operator=(const CatalogUpdater&) = delete;

  // Process-wide; they stay until replaced (an empty function removes one).
  static void SetLocationTransform(LocationTransform transform);
  static void SetWebRequestHook(WebRequestHook hook);
  static const LocationTransform& locationTransform();
  static const WebRequestHook& webRequestHook();

  // Opens the content cache under the persistent data folder and puts the
  // remote catalogue saved there over the freshly loaded index.
  void Restore();

  // Each returns a new operation that starts once the catalogue is ready.
  Op CheckForCatalogUpdates();
  Op UpdateCatalogs(std::vector<std::string> catalogIds);
  Op GetDownloadSize(std::vector<std::string> keysOrLabels);
  Op DownloadDependencies(std::vector<std::string> keysOrLabels, MergeMode mode,
                          bool autoReleaseHandle);

  // The bytes of a remote entry for a load: the cached bundle, else a
  // download that is checked and kept.
  void ReadBundle(const Op& op, const CatalogEntry& entry,
                  std::function<void(const Op&, std::string bytes)> deliver);

 private:
  struct DownloadJob;

  // Sends a GET for the location through the transform and the hook; null,
  // with the reason, when it must not or cannot be sent.
  std::shared_ptr<WebRequest> Fetch(const ResourceLocation& location,
                                    std::function<void(WebRequest&)> done, std::string* error);
  // Fetch on behalf of `op`: its progress, its release, and its failure when
  // the transfer fails.
  void FetchFor(const Op& op, const ResourceLocation& location, std::string what,
                std::function<void(const Op&, WebRequest&)> onSuccess);
  ResourceLocation RemoteCatalogLocation(std::string_view extension) const;
  void ApplyFetchedCatalogue(const Op& op, const WebRequest& reply, const std::string& hash);
  // Stores a fetched bundle; why it was not kept, or empty.
  std::string Keep(const CatalogEntry& entry, const WebRequest& reply,
                   ContentCache::StoreResult* result);
  void StartDownloads(const Op& op, const std::shared_ptr<DownloadJob>& job);

  CatalogIndex& index_;
  CatalogOperations& ops_;
  std::optional<ContentCache> cache_;
};

}  // namespace engine
