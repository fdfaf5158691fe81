#pragma once
// The asset catalogue: assets addressed by key and label, loaded on later
// frames, released by handle, and updated from the operator's server.
//
//   engine::AssetCatalog& catalog = *engine::AssetCatalog::Current();  // the running engine's
//   auto h = catalog.LoadAssetAsync<engine::TextAsset>("Assets/Configs/MapAll.json");
//   co_await h;  if (auto table = h.Result()) Parse(table->text);  else Report(h.Error());
//
// The built-in catalogue is content/catalog.json (format in CatalogFile.h).
// Keys are looked up only in its index; a key never becomes part of a path.
// Every operation waits for the initialisation, which the first one starts.
// Loads of one key and type share one operation while it is held: a second
// load returns a handle on it (done at once when it has finished, so its
// callbacks run inside Completed), and each load needs its own Release. The
// last release unloads the asset (IsLoaded turns false) and stops what still
// runs; a released operation never calls back. See AsyncOperationHandle.h.
//
// Remote content: the catalogue's "remoteCatalog" (with "{remoteContentBase}"
// taken from the setting of that name) names the remote catalogue file;
// CheckForCatalogUpdates compares the digest in its hash file with the one
// in use and UpdateCatalogs fetches, checks and applies it. Its entries then
// take the place of the built-in ones with the same key, and the built-in
// remote entries go. It is saved under the persistent data folder and used
// at later starts. Bundles are fetched on first load or by
// DownloadDependenciesAsync, checked against their SHA-256 and kept there too
// (ContentCache.h). Only https addresses are fetched, after the location
// transform; each request passes the web-request hook before it is sent.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/CatalogFile.h"
#include "engine/assets/CatalogTypes.h"
#include "engine/assets/ContentCache.h"
#include "engine/core/EngineService.h"

namespace engine {

class WebRequest;

class AssetCatalog : public EngineService {
 public:
  // Rewrites the address of a remote location (a bundle, the remote
  // catalogue or its hash file) before it is fetched.
  using LocationTransform = std::function<std::string(const ResourceLocation&)>;
  // Adjusts each request the catalogue makes (a time-out, headers).
  using WebRequestHook = std::function<void(WebRequest&)>;

  // The running engine's catalogue, made on first use; null when no engine runs.
  static AssetCatalog* Current();

  AssetCatalog() = default;
  // Operations still held read as released; none of them calls back.
  ~AssetCatalog() override;
  AssetCatalog(const AssetCatalog&) = delete;
  AssetCatalog& operator=(const AssetCatalog&) = delete;

  // Takes effect at the next initialisation; local entries' files are found
  // beside it. Default: Resources::contentDir() / "catalog.json".
  void SetCatalogFile(std::filesystem::path file) { catalogFile_ = std::move(file); }
  std::filesystem::path catalogFile() const;

  // Process-wide; they stay until replaced (an empty function removes one).
  static void SetLocationTransform(LocationTransform transform);
  static void SetWebRequestHook(WebRequestHook hook);
  static const LocationTransform& locationTransform();
  static const WebRequestHook& webRequestHook();

  // ---- initialisation ----
  // Done at once when the catalogue is ready; otherwise it ends on a later
  // frame, failed when the catalogue file is missing or broken (the next
  // operation then tries again).
  AsyncOperationHandle<> InitializeAsync();
  bool IsInitialized() const { return initialized_; }
  // The ids of the catalogues in use; empty until initialised.
  const std::vector<std::string>& ResourceLocators() const { return locators_; }

  // ---- loads ----
  // Fails for a key without entry or with an entry of another type.
  template <class T>
  AsyncOperationHandle<T> LoadAssetAsync(const std::string& key);
  // Each item is a key or a label; the result is in catalogue order per item.
  // Fails when the merged set holds no asset of type T, or any of them fails.
  template <class T>
  AsyncOperationHandle<std::vector<KeyedAsset<T>>> LoadAssetsAsync(
      const std::vector<std::string>& keysOrLabels, MergeMode mode);
  // All assets of type T under a label (or key), in catalogue order.
  template <class T>
  AsyncOperationHandle<std::vector<KeyedAsset<T>>> LoadAssetsAsync(const std::string& label) {
    return LoadAssetsAsync<T>(std::vector<std::string>{label}, MergeMode::UseFirst);
  }

  // Hands one hold on the operation back. Typed handles convert.
  void Release(const AsyncOperationHandle<>& handle);
  // The same for the single-key load that delivered `asset`; null does nothing.
  template <class T>
  void Release(const std::shared_ptr<const T>& asset) {
    ReleaseAsset(asset.get());
  }
  // False once its load operation has been released.
  bool IsLoaded(const void* asset) const { return assetOps_.contains(asset); }

  // ---- remote content ----
  // The ids of the catalogues whose remote file has changed; empty when none
  // has or the catalogue has no remote file.
  AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates();
  // Fetches and applies the remote catalogue; no ids means all.
  AsyncOperationHandle<> UpdateCatalogs(std::vector<std::string> catalogIds = {});
  // Locations of all entries found (none is not a failure); `type` filters.
  AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
      const std::string& keyOrLabel, std::optional<AssetType> type = std::nullopt);
  AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
      const std::vector<std::string>& keysOrLabels, MergeMode mode,
      std::optional<AssetType> type = std::nullopt);
  // Bytes of the bundles still to fetch for the entries found (a union).
  AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& keyOrLabel);
  AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(
      const std::vector<std::string>& keysOrLabels);
  // Fetches those bundles, at most MaxParallelDownloads at once; the
  // completion fraction counts bytes. Fails when nothing is found or a bundle
  // fails (bundles already stored stay). With `autoReleaseHandle` the
  // operation is released right after its callbacks.
  AsyncOperationHandle<> DownloadDependenciesAsync(const std::string& keyOrLabel,
                                                   bool autoReleaseHandle = false);
  AsyncOperationHandle<> DownloadDependenciesAsync(const std::vector<std::string>& keysOrLabels,
                                                   MergeMode mode, bool autoReleaseHandle = false);

  static constexpr int MaxParallelDownloads = 4;

  // Runs the work due this frame.
  void OnInput() override;

 private:
  using Op = std::shared_ptr<OperationState>;
  using Entries = std::vector<const CatalogEntry*>;
  using MakeList = std::function<std::shared_ptr<const void>(const std::vector<KeyedAsset<void>>&)>;
  struct DownloadJob;

  // The values of the "{name}" placeholders of catalogue files.
  static std::map<std::string, std::string> Placeholders();
  static std::string Quoted(const std::vector<std::string>& items);

  Op NewOperation();
  void Defer(std::function<void()> work);
  // Runs `then` on a later frame once the catalogue is ready, with the
  // reason when initialisation failed.
  void WhenReady(std::function<void(const std::string& initError)> then);
  void RunInitialization();
  void Succeed(const Op& op, std::shared_ptr<const void> result = nullptr);
  void Fail(const Op& op, std::string error);
  void Finish(const Op& op);
  void ReleaseOperation(const Op& op);
  void ReleaseNow(const Op& op);
  void ReleaseAsset(const void* asset);

  void ApplyRemote(CatalogFile remote, std::string hash);
  void Rebuild();
  const CatalogEntry* Find(const std::string& key) const;
  Entries Resolve(const std::string& keyOrLabel, std::optional<AssetType> type) const;
  Entries Merge(const std::vector<std::string>& keysOrLabels, MergeMode mode,
                std::optional<AssetType> type) const;

  Op AcquireLoad(const std::string& key, AssetType type);
  void StartLoad(const Op& op, const std::string& key, AssetType type,
                 const std::string& initError);
  void Deliver(const Op& op, const CatalogEntry& entry, std::string bytes);
  Op LoadGroup(std::vector<std::string> keysOrLabels, MergeMode mode, AssetType type,
               MakeList make);
  void StartGroup(const Op& op, const std::vector<std::string>& keysOrLabels, MergeMode mode,
                  AssetType type, const MakeList& make);

  // Sends a GET for the location through the transform and the hook; null,
  // with the reason, when it must not or cannot be sent.
  std::shared_ptr<WebRequest> Fetch(const ResourceLocation& location,
                                    std::function<void(WebRequest&)> done, std::string* error);
  // Fetch on behalf of `op`: its progress, its release, and its failure when
  // the transfer fails.
  void FetchFor(const Op& op, const ResourceLocation& location, std::string what,
                std::function<void(const Op&, WebRequest&)> onSuccess);
  ResourceLocation RemoteCatalogLocation(std::string_view extension) const;
  void StartDownloads(const Op& op, const std::shared_ptr<DownloadJob>& job);

  std::filesystem::path catalogFile_;
  std::filesystem::path catalogFolder_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void(const std::string&)>> waiters_;
  std::vector<std::string> locators_;
  CatalogFile builtin_;
  std::optional<CatalogFile> remote_;
  std::string builtinDigest_;
  std::string knownHash_;  // of the catalogue in use: the remote one, else the built-in file
  std::optional<ContentCache> cache_;

  std::vector<CatalogEntry> entries_;  // built-in merged with remote, catalogue order
  std::unordered_map<std::string, std::size_t> keyIndex_;
  std::unordered_map<std::string, std::vector<std::size_t>> labelIndex_;

  std::vector<std::function<void()>> deferred_;
  // Every operation not yet released, so that none outlives the catalogue running.
  std::unordered_map<OperationState*, std::weak_ptr<OperationState>> live_;
  std::uint64_t created_ = 0;
  std::unordered_map<std::string, Op> loadOps_;  // by slot: type and key
  std::unordered_map<const void*, Op> assetOps_;
};

template <class T>
AsyncOperationHandle<T> AssetCatalog::LoadAssetAsync(const std::string& key) {
  return AsyncOperationHandle<T>(AcquireLoad(key, AssetTypeOf<T>::value));
}

template <class T>
AsyncOperationHandle<std::vector<KeyedAsset<T>>> AssetCatalog::LoadAssetsAsync(
    const std::vector<std::string>& keysOrLabels, MergeMode mode) {
  MakeList make = [](const std::vector<KeyedAsset<void>>& parts) {
    auto list = std::make_shared<std::vector<KeyedAsset<T>>>();
    for (const auto& part : parts)
      list->push_back({part.key, std::static_pointer_cast<const T>(part.asset)});
    return std::shared_ptr<const void>(std::move(list));
  };
  return AsyncOperationHandle<std::vector<KeyedAsset<T>>>(
      LoadGroup(keysOrLabels, mode, AssetTypeOf<T>::value, std::move(make)));
}

}  // namespace engine
