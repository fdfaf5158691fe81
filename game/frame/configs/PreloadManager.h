#pragma once
// Assets loaded ahead of use and kept by key, so that a screen takes its
// pictures and sounds at once when it opens; knows the files of a picture book.
//
//   auto& preload = game::frame::PreloadManager::Instance();
//   preload.PreloadStoryBookByIdAsync(1, [] { OpenBook(1); }, [](const std::string& e) { Log(e);
//   }); auto cover = preload.Get<engine::TextureAsset>("Assets/StageResources/Books/1/cover.png");
//
// Cached assets stay loaded in the catalogue until Release, ReleaseMany or
// ClearAll hands them back. Get is one map lookup and never loads.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace game::frame {

class PreloadManager : public engine::Behaviour<PreloadManager> {
 public:
  template <class T>
  using LoadedCallback = std::function<void(std::shared_ptr<const T>)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  // The one preloader; made on first use on "PreloadManager", which survives
  // scene changes. Needs a running engine.
  static PreloadManager& Instance();

  // ---- the cache ----
  // True only for a live asset of type T under a non-empty key.
  template <class T>
  bool TryGet(const std::string& key, std::shared_ptr<const T>& asset) const;
  template <class T>
  std::shared_ptr<const T> Get(const std::string& key) const {
    std::shared_ptr<const T> asset;
    TryGet(key, asset);
    return asset;
  }
  void Release(const std::string& key);
  void ReleaseMany(const std::vector<std::string>& keys);
  void ClearAll();

  // ---- preloads ----
  // Each distinct non-empty key once; failures are logged and count as done,
  // so onComplete always comes, once (inside the call when all are cached).
  // onError is never called by this form.
  template <class T>
  void PreloadAsync(const std::vector<std::string>& keys, std::function<void()> onComplete,
                    ErrorCallback onError);
  template <class T>
  void PreloadAsync(const std::string& key, LoadedCallback<T> onLoaded, ErrorCallback onError);
  // The cover, page pictures and narration of one picture book. A table that
  // cannot load goes to onError and the preload never completes.
  void PreloadStoryBookByIdAsync(int bookId, std::function<void()> onComplete,
                                 ErrorCallback onError);

  // The catalogue key of a path written in a table: itself for "Assets/...",
  // "Assets" + path for "/StageResources/...", empty for anything else (with
  // a logged error for "..", backslashes and other absolute paths).
  static std::string NormalizeAddressableKey(std::string_view path);

  // ---- row readers ----
  template <class T>
  static std::vector<typename T::Row> GetAllData(const T* table);
  template <class T>
  static std::optional<typename T::Row> GetSingleDataById(const T* table, int id);
  // The int field, or a text field's decimal value; 0 otherwise.
  template <class Row>
  static int GetIntField(const Row* row, std::string_view fieldName);
  template <class Row>
  static std::optional<std::string> GetStringField(const Row* row, std::string_view fieldName);

  void Awake() override;

  bool enableLog = false;

 private:
  struct CachedAsset {
    std::type_index type;
    std::shared_ptr<const void> asset;
  };
  static bool IsLive(const CachedAsset& cached);
  void Store(const std::string& key, std::type_index type, std::shared_ptr<const void> asset) {
    keyToAsset.insert_or_assign(key, CachedAsset{type, std::move(asset)});
  }
  void Note(const std::string& text) const {
    if (enableLog) engine::Log::Info(text);
  }

  std::unordered_map<std::string, CachedAsset> keyToAsset;

  static engine::Ref<PreloadManager> instance_;
};

// ---- templates ----

template <class T>
bool PreloadManager::TryGet(const std::string& key, std::shared_ptr<const T>& asset) const {
  asset = nullptr;
  if (key.empty()) return false;
  auto it = keyToAsset.find(key);
  if (it == keyToAsset.end() || it->second.type != typeid(T) || !IsLive(it->second)) return false;
  asset = std::static_pointer_cast<const T>(it->second.asset);
  return true;
}

template <class T>
void PreloadManager::PreloadAsync(const std::vector<std::string>& keys,
                                  std::function<void()> onComplete, ErrorCallback /*onError*/) {
  std::vector<std::string> unique;
  std::unordered_set<std::string> seen;
  for (const std::string& key : keys)
    if (!key.empty() && seen.insert(key).second) unique.push_back(key);
  if (unique.empty()) {
    if (onComplete) onComplete();
    return;
  }
  struct Progress {
    std::size_t remaining;
    std::function<void()> onComplete;
  };
  auto progress = std::make_shared<Progress>(Progress{unique.size(), std::move(onComplete)});
  auto count = [progress] {
    if (--progress->remaining > 0) return;
    if (auto complete = std::move(progress->onComplete)) complete();
  };
  engine::Ref<PreloadManager> self(this);
  for (const std::string& key : unique) {
    // Cached only as what the caller will take: a live asset of type T. An
    // entry of another type, or one handed back meanwhile, is loaded anew,
    // so the screen that asked finds its asset when it opens.
    if (std::shared_ptr<const T> held; TryGet(key, held)) {
      Note("[Preload] 缓存命中 -> " + key);
      count();
      continue;
    }
    AddressableManager::Instance().LoadAssetAsync<T>(
        key,
        [self, key, count](std::shared_ptr<const T> asset) {
          if (auto* manager = self.Get()) {
            manager->Store(key, typeid(T), std::move(asset));
            manager->Note("[Preload] 加载完成 -> " + key);
          }
          count();
        },
        [key, count](const std::string& error) {
          engine::Log::Error("[Preload] 加载失败 -> " + key + ". " + error);
          count();
        });
  }
}

template <class T>
void PreloadManager::PreloadAsync(const std::string& key, LoadedCallback<T> onLoaded,
                                  ErrorCallback onError) {
  if (key.empty()) {
    if (onError) onError("key为空");
    return;
  }
  std::shared_ptr<const T> cached;
  if (TryGet(key, cached)) {
    Note("[Preload] 缓存命中 -> " + key);
    if (onLoaded) onLoaded(std::move(cached));
    return;
  }
  engine::Ref<PreloadManager> self(this);
  AddressableManager::Instance().LoadAssetAsync<T>(
      key,
      [self, key, onLoaded = std::move(onLoaded)](std::shared_ptr<const T> asset) {
        if (auto* manager = self.Get()) {
          manager->Store(key, typeid(T), asset);
          manager->Note("[Preload] 加载完成 -> " + key);
        }
        if (onLoaded) onLoaded(std::move(asset));
      },
      std::move(onError));
}

template <class T>
std::vector<typename T::Row> PreloadManager::GetAllData(const T* table) {
  if constexpr (Configs::MapTable<T>) {
    if (table) return table->mDataMap.values();
  }
  return {};
}

template <class T>
std::optional<typename T::Row> PreloadManager::GetSingleDataById(const T* table, int id) {
  if (!table) return std::nullopt;
  for (const auto& row : GetAllData(table))
    if (GetIntField(&row, "id") == id) return row;
  return std::nullopt;
}

template <class Row>
int PreloadManager::GetIntField(const Row* row, std::string_view fieldName) {
  const Configs::Field<Row>* field = row ? Row::Fields().Find(fieldName) : nullptr;
  if (!field) return 0;
  return std::visit(
      [&](auto member) -> int {
        using V = std::remove_cvref_t<decltype(row->*member)>;
        int parsed = 0;
        if constexpr (std::is_same_v<V, int>) {
          return row->*member;
        } else if constexpr (std::is_same_v<V, std::string>) {
          return engine::Strings::TryParseInt(row->*member, parsed) ? parsed : 0;
        } else if constexpr (std::is_same_v<V, float>) {
          return engine::Strings::TryParseInt(engine::Strings::FormatNumber(row->*member), parsed)
                     ? parsed
                     : 0;
        } else {
          return 0;
        }
      },
      field->member);
}

template <class Row>
std::optional<std::string> PreloadManager::GetStringField(const Row* row,
                                                          std::string_view fieldName) {
  const Configs::Field<Row>* field = row ? Row::Fields().Find(fieldName) : nullptr;
  if (!field) return std::nullopt;
  if (auto* member = std::get_if<std::string Row::*>(&field->member)) return row->**member;
  if (auto* member = std::get_if<std::optional<std::string> Row::*>(&field->member))
    return row->**member;
  return std::nullopt;
}

}  // namespace game::frame
