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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/assets/CatalogOperations.h"
#include "engine/assets/CatalogTypes.h"
#include "engine/assets/CatalogUpdater.h"
#include "engine/core/EngineService.h"

namespace engine {

class AssetCatalog : public EngineService {
 public:
  using LocationTransform = CatalogUpdater::LocationTransform;
  using WebRequestHook = CatalogUpdater::WebRequestHook;

  // The running engine's catalogue, made on first use; null when no engine runs.
  static AssetCatalog* Current();

  AssetCatalog();
  // Operations still held read as released; none of them calls back.
  ~AssetCatalog() override;
  AssetCatalog(const AssetCatalog&) = delete;
  AssetCatalog& operator=(const AssetCatalog&) = delete;

  // Takes effect at the next initialisation; local entries' files are found
  // beside it. Default: Resources::contentDir() / "catalog.json".
  void SetCatalogFile(std::filesystem::path file) { index_.SetCatalogFile(std::move(file)); }
  std::filesystem::path catalogFile() const { return index_.catalogFile(); }

  // Process-wide; they stay until replaced (an empty function removes one).
  static void SetLocationTransform(LocationTransform transform) {
    CatalogUpdater::SetLocationTransform(std::move(transform));
  }
  static void SetWebRequestHook(WebRequestHook hook) {
    CatalogUpdater::SetWebRequestHook(std::move(hook));
  }
  static const LocationTransform& locationTransform() {
    return CatalogUpdater::locationTransform();
  }
  static const WebRequestHook& webRequestHook() { return CatalogUpdater::webRequestHook(); }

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
    ops_.ReleaseAsset(asset.get());
  }
  // False once its load operation has been released.
  bool IsLoaded(const void* asset) const { return ops_.IsLoaded(asset); }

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

  static constexpr int MaxParallelDownloads = CatalogUpdater::MaxParallelDownloads;

  // Runs the work due this frame.
  void OnInput() override;

 private:
  using Op = CatalogOperations::Op;

  void Defer(std::function<void()> work);
  // Runs `then` on a later frame once the catalogue is ready, with the
  // reason when initialisation failed.
  void WhenReady(std::function<void(const std::string& initError)> then);
  void RunInitialization();

  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void(const std::string&)>> waiters_;
  std::vector<std::string> locators_;
  std::vector<std::function<void()>> deferred_;

  CatalogIndex index_;
  CatalogOperations ops_;
  CatalogUpdater updater_;
};

template <class T>
AsyncOperationHandle<T> AssetCatalog::LoadAssetAsync(const std::string& key) {
  return AsyncOperationHandle<T>(ops_.AcquireLoad(key, AssetTypeOf<T>::value));
}

template <class T>
AsyncOperationHandle<std::vector<KeyedAsset<T>>> AssetCatalog::LoadAssetsAsync(
    const std::vector<std::string>& keysOrLabels, MergeMode mode) {
  CatalogOperations::MakeList make = [](const std::vector<KeyedAsset<void>>& parts) {
    auto list = std::make_shared<std::vector<KeyedAsset<T>>>();
    for (const auto& part : parts)
      list->push_back({part.key, std::static_pointer_cast<const T>(part.asset)});
    return std::shared_ptr<const void>(std::move(list));
  };
  return AsyncOperationHandle<std::vector<KeyedAsset<T>>>(
      ops_.LoadGroup(keysOrLabels, mode, AssetTypeOf<T>::value, std::move(make)));
}

}  // namespace engine
