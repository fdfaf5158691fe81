#pragma once
// The game's door to the asset catalogue: initialises it once (again after a
// failure), holds back requests until then, and loads by key, key list or label.
//
//   auto& assets = game::frame::AddressableManager::Instance();
//   assets.LoadAssetAsync<engine::TextureAsset>("Assets/StageResources/Cards/traffic.png",
//       [](auto picture) { Show(picture); }, [](const std::string& why) { Report(why); });
//
// Keys go to the catalogue's index only, never into a file path; a key with
// "..", a leading '/' or a backslash is refused with a logged error. Assets
// delivered here stay loaded until someone hands them back with Release.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game::frame {

class AddressableManager : public engine::Behaviour<AddressableManager> {
 public:
  template <class T>
  using LoadedCallback = std::function<void(std::shared_ptr<const T>)>;
  template <class T>
  using ListCallback = std::function<void(std::vector<std::shared_ptr<const T>>)>;
  using ErrorCallback = std::function<void(const std::string&)>;
  // Starts the catalogue's initialisation.
  using Initializer = std::function<engine::AsyncOperationHandle<>()>;

  static constexpr double kInitTimeoutSeconds = 10;  // real time
  static constexpr int kInvalidInitPollFrames = 30;

  // The one manager; made on first use on "AddressableManager", which
  // survives scene changes. Needs a running engine.
  static AddressableManager& Instance();

  // At once when the catalogue is ready; otherwise queued (in call order)
  // until the initialisation ends, whether it succeeded or not.
  void EnsureInitialized(std::function<void()> onInitialized);
  bool IsInitialized() const { return _isInitialized; }
  bool IsInitializing() const { return _isInitializing; }

  // Each waits for EnsureInitialized, then runs its load routine below.
  template <class T>
  void LoadAssetAsync(std::string key, LoadedCallback<T> onLoaded, ErrorCallback onError);
  template <class T>
  void LoadAssetsAsync(std::vector<std::string> keysOrLabels, ListCallback<T> onLoaded,
                       ErrorCallback onError, engine::MergeMode mergeMode);
  template <class T>
  void LoadAssetsByLabelAsync(std::string label, ListCallback<T> onLoaded, ErrorCallback onError);
  template <class T>
  void LoadAllAssetsAsync(std::string label, ListCallback<T> onLoaded, ErrorCallback onError) {
    LoadAssetsByLabelAsync<T>(std::move(label), std::move(onLoaded), std::move(onError));
  }

  // The bare load routines, for a caller's own routine; they do not wait
  // for the initialisation. Each reports through exactly one callback.
  template <class T>
  engine::Routine LoadAssetRoutine(std::string key, LoadedCallback<T> onLoaded,
                                   ErrorCallback onError);
  template <class T>
  engine::Routine LoadAssetsRoutine(std::vector<std::string> keysOrLabels, ListCallback<T> onLoaded,
                                    ErrorCallback onError, engine::MergeMode mergeMode);
  template <class T>
  engine::Routine LoadAssetsByLabelRoutine(std::string label, ListCallback<T> onLoaded,
                                           ErrorCallback onError);

  // Hands the asset back to the catalogue; null does nothing.
  template <class T>
  void Release(const std::shared_ptr<const T>& asset) {
    if (!asset) return;
    if (auto* catalog = engine::AssetCatalog::Current()) catalog->Release(asset);
  }

  // False, with a logged error, for "..", a leading '/' or a backslash.
  static bool CheckKey(std::string_view key);

  void Awake() override;

  // Empty: the running engine's catalogue. Tests put in operations that
  // never end or that cannot start.
  Initializer catalogInitializer;

 private:
  engine::Routine InitializeRoutine();
  // Hands a finished list load to exactly one of the callbacks.
  template <class T>
  static void DeliverList(
      const engine::AsyncOperationHandle<std::vector<engine::KeyedAsset<T>>>& handle,
      const std::string& failed, const ListCallback<T>& onLoaded, const ErrorCallback& onError);
  static bool HasRegisteredLocations();
  void MarkReady();
  void CallInitCallbacks();

  bool _isInitialized = false;
  bool _isInitializing = false;
  std::vector<std::function<void()>> _initCallbacks;

  static engine::Ref<AddressableManager> instance_;
};

// ---- loads ----

template <class T>
void AddressableManager::LoadAssetAsync(std::string key, LoadedCallback<T> onLoaded,
                                        ErrorCallback onError) {
  engine::Ref<AddressableManager> self(this);
  EnsureInitialized(
      [self, key = std::move(key), onLoaded = std::move(onLoaded), onError = std::move(onError)] {
        if (auto* m = self.Get()) m->StartRoutine(m->LoadAssetRoutine<T>(key, onLoaded, onError));
      });
}

template <class T>
void AddressableManager::LoadAssetsAsync(std::vector<std::string> keysOrLabels,
                                         ListCallback<T> onLoaded, ErrorCallback onError,
                                         engine::MergeMode mergeMode) {
  engine::Ref<AddressableManager> self(this);
  EnsureInitialized([self, keys = std::move(keysOrLabels), onLoaded = std::move(onLoaded),
                     onError = std::move(onError), mergeMode] {
    if (auto* m = self.Get())
      m->StartRoutine(m->LoadAssetsRoutine<T>(keys, onLoaded, onError, mergeMode));
  });
}

template <class T>
void AddressableManager::LoadAssetsByLabelAsync(std::string label, ListCallback<T> onLoaded,
                                                ErrorCallback onError) {
  engine::Ref<AddressableManager> self(this);
  EnsureInitialized([self, label = std::move(label), onLoaded = std::move(onLoaded),
                     onError = std::move(onError)] {
    if (auto* m = self.Get())
      m->StartRoutine(m->LoadAssetsByLabelRoutine<T>(label, onLoaded, onError));
  });
}

template <class T>
void AddressableManager::DeliverList(
    const engine::AsyncOperationHandle<std::vector<engine::KeyedAsset<T>>>& handle,
    const std::string& failed, const ListCallback<T>& onLoaded, const ErrorCallback& onError) {
  auto list = handle.Result();
  if (handle.Status() != engine::AsyncOperationStatus::Succeeded || !list) {
    if (onError) onError(failed + handle.Error());
    return;
  }
  std::vector<std::shared_ptr<const T>> assets;
  for (const auto& item : *list) assets.push_back(item.asset);
  if (onLoaded) onLoaded(std::move(assets));
}

template <class T>
engine::Routine AddressableManager::LoadAssetRoutine(std::string key, LoadedCallback<T> onLoaded,
                                                     ErrorCallback onError) {
  const std::string failed = "加载Addressable资源失败: " + key;
  engine::AssetCatalog* catalog = engine::AssetCatalog::Current();
  if (!CheckKey(key) || !catalog) {
    if (onError) onError(failed);
    co_return;
  }
  auto handle = catalog->LoadAssetAsync<T>(key);
  co_await handle;
  std::shared_ptr<const T> asset = handle.Result();
  if (handle.Status() == engine::AsyncOperationStatus::Succeeded && asset) {
    if (onLoaded) onLoaded(std::move(asset));
  } else if (onError) {
    onError(failed);
  }
}

template <class T>
engine::Routine AddressableManager::LoadAssetsRoutine(std::vector<std::string> keysOrLabels,
                                                      ListCallback<T> onLoaded,
                                                      ErrorCallback onError,
                                                      engine::MergeMode mergeMode) {
  const std::string failed = "批量加载Addressable资源失败: ";
  engine::AssetCatalog* catalog = engine::AssetCatalog::Current();
  for (const std::string& key : keysOrLabels) {
    if (!CheckKey(key)) {
      if (onError) onError(failed + "refused key \"" + key + "\"");
      co_return;
    }
  }
  if (!catalog) {
    if (onError) onError(failed);
    co_return;
  }
  auto handle = catalog->LoadAssetsAsync<T>(keysOrLabels, mergeMode);
  co_await handle;
  DeliverList(handle, failed, onLoaded, onError);
}

template <class T>
engine::Routine AddressableManager::LoadAssetsByLabelRoutine(std::string label,
                                                             ListCallback<T> onLoaded,
                                                             ErrorCallback onError) {
  const std::string failed = "通过label批量加载Addressable资源失败: " + label + ". ";
  engine::AssetCatalog* catalog = engine::AssetCatalog::Current();
  if (!CheckKey(label) || !catalog) {
    if (onError) onError(failed + (catalog ? "refused label" : "no asset catalogue"));
    co_return;
  }
  auto handle = catalog->LoadAssetsAsync<T>(label);
  co_await handle;
  DeliverList(handle, failed, onLoaded, onError);
}

}  // namespace game::frame
