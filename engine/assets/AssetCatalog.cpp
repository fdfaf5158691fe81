/*
 * Ties the catalogue's index, operations and updater together and runs their delayed work from
 * OnInput. Calls that need the catalogue wait through WhenReady, and the first of them queues
 * RunInitialization. That loads the index, lets the updater restore its state and then calls the
 * waiters with an empty text or the reason of the failure. The methods return a handle on an
 * operation, which is ended here or in the updater.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AssetCatalog* AssetCatalog::Current() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().Service<AssetCatalog>();
}

AssetCatalog::AssetCatalog()
    : ops_(
          index_,
          [this](std::function<void(const std::string&)> then) { WhenReady(std::move(then)); },
          [this](const Op& op, const CatalogEntry& entry,
                 std::function<void(const Op&, std::string)> deliver) {
            // updater_ is declared after ops_ and is not built yet when this lambda is made, so
            // ops_ must not call it from its constructor.
            updater_.ReadBundle(op, entry, std::move(deliver));
          }),
      updater_(index_, ops_) {}

AssetCatalog::~AssetCatalog() {
  // Queued work captures `this`, so it is dropped first. The operations are released while index_
  // and updater_ still exist, because members are destroyed only after this body.
  deferred_.clear();
  ops_.ReleaseAll();
}

// ---- initialisation ----

void AssetCatalog::Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }

void AssetCatalog::OnInput() {
  // Work queued while this runs waits for the next frame.
  std::vector<std::function<void()>> due;
  // The swap keeps the loop valid: work may call Defer, which would otherwise grow the vector
  // being read.
  due.swap(deferred_);
  for (auto& work : due) work();
}

AsyncOperationHandle<> AssetCatalog::InitializeAsync() {
  Op op = ops_.NewOperation();
  if (initialized_) {
    ops_.Succeed(op);  // nothing to wait for: done inside the call
    return AsyncOperationHandle<>(op);
  }
  // The weak pointer lets the operation go away while the initialisation is pending; the waiter
  // then finds nothing and returns.
  WhenReady([this, weak = std::weak_ptr(op)](const std::string& initError) {
    Op op = weak.lock();
    if (!op) return;
    if (initError.empty())
      ops_.Succeed(op);
    else
      ops_.Fail(op, "Initialisation failed: " + initError);
  });
  return AsyncOperationHandle<>(op);
}

void AssetCatalog::WhenReady(std::function<void(const std::string&)> then) {
  // Even when the catalogue is ready, `then` runs from a later OnInput and not inside the call, so
  // a caller can return its handle before the operation ends.
  if (initialized_) {
    Defer([then = std::move(then)] { then({}); });
    return;
  }
  waiters_.push_back(std::move(then));
  // One initialisation serves all who wait: a second caller joins waiters_ and queues nothing
  // more.
  if (initializing_) return;
  initializing_ = true;
  Defer([this] { RunInitialization(); });
}

void AssetCatalog::RunInitialization() {
  std::string error;
  if (index_.Load(&error)) {
    // Restore comes before the count and the waiters, so both see the index as it stands
    // afterwards.
    updater_.Restore();
    initialized_ = true;
    locators_ = {index_.builtin().id};
    Log::Info("[AssetCatalog] Initialised from " + catalogFile().string() + " with " +
              std::to_string(index_.entries().size()) + " entries");
  } else {
    Log::Error("[AssetCatalog] Cannot initialise: " + error);
  }
  // Cleared before the waiters run, so one that asks again after a failure queues a new attempt.
  // Moving the list out keeps such a new waiter from getting this result and from changing the
  // vector in the loop.
  initializing_ = false;
  auto waiting = std::move(waiters_);
  waiters_.clear();
  for (auto& then : waiting) then(error);
}

// ---- handles and lookups ----

void AssetCatalog::Release(const AsyncOperationHandle<>& handle) {
  if (!handle.IsValid()) {
    Log::Warning("[AssetCatalog] Release of an invalid handle ignored");
    return;
  }
  ops_.ReleaseOperation(handle.state());
}

AsyncOperationHandle<std::vector<ResourceLocation>> AssetCatalog::LoadResourceLocationsAsync(
    const std::string& keyOrLabel, std::optional<AssetType> type) {
  return LoadResourceLocationsAsync(std::vector<std::string>{keyOrLabel}, MergeMode::UseFirst,
                                    type);
}

AsyncOperationHandle<std::vector<ResourceLocation>> AssetCatalog::LoadResourceLocationsAsync(
    const std::vector<std::string>& keysOrLabels, MergeMode mode, std::optional<AssetType> type) {
  Op op = ops_.NewOperation();
  ops_.StartWhenReady(op, "Cannot look up locations",
                      [this, keys = keysOrLabels, mode, type](const Op& op) {
                        auto locations = std::make_shared<std::vector<ResourceLocation>>();
                        for (const CatalogEntry* entry : index_.Merge(keys, mode, type))
                          locations->push_back(entry->Location());
                        // An empty list is a success too, so callers must look at the result and
                        // not only at the outcome.
                        ops_.Succeed(op, std::move(locations));
                      });
  return AsyncOperationHandle<std::vector<ResourceLocation>>(op);
}

// ---- remote content ----

AsyncOperationHandle<std::vector<std::string>> AssetCatalog::CheckForCatalogUpdates() {
  return AsyncOperationHandle<std::vector<std::string>>(updater_.CheckForCatalogUpdates());
}

AsyncOperationHandle<> AssetCatalog::UpdateCatalogs(std::vector<std::string> catalogIds) {
  return AsyncOperationHandle<>(updater_.UpdateCatalogs(std::move(catalogIds)));
}

AsyncOperationHandle<std::int64_t> AssetCatalog::GetDownloadSizeAsync(
    const std::string& keyOrLabel) {
  return GetDownloadSizeAsync(std::vector<std::string>{keyOrLabel});
}

AsyncOperationHandle<std::int64_t> AssetCatalog::GetDownloadSizeAsync(
    const std::vector<std::string>& keysOrLabels) {
  return AsyncOperationHandle<std::int64_t>(updater_.GetDownloadSize(keysOrLabels));
}

AsyncOperationHandle<> AssetCatalog::DownloadDependenciesAsync(const std::string& keyOrLabel,
                                                               bool autoReleaseHandle) {
  return DownloadDependenciesAsync(std::vector<std::string>{keyOrLabel}, MergeMode::UseFirst,
                                   autoReleaseHandle);
}

AsyncOperationHandle<> AssetCatalog::DownloadDependenciesAsync(
    const std::vector<std::string>& keysOrLabels, MergeMode mode, bool autoReleaseHandle) {
  return AsyncOperationHandle<>(
      updater_.DownloadDependencies(keysOrLabels, mode, autoReleaseHandle));
}

}  // namespace engine
