#pragma once
// The configuration tables: JSON tables from the asset catalogue, parsed once
// into the Configs classes, cached by table name and looked up by id or field.
//
//   auto& config = game::frame::ConfigManager::Instance();
//   config.GetOrLoadConfigAsync<Configs::MapAll>([](auto table) { Build(*table); }, Report);
//   std::map<int, Configs::MapAllData> islands = config.GetList<Configs::MapAll>("world_type", 1);
//
// A load tries the table's catalogue key ("Assets/Configs/MapAll.json"), then
// its short name ("MapAll"), then the text asset of that name under the label
// "ConfigTable"; exactly one callback answers, a cached table inside the call.
// Field lookups are type-strict: the int 7 never matches the text "7".
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/configs/ConfigValue.h"
#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace engine {
struct TextAsset;
}

namespace game::frame {

// What the manager knows of one table class without its type.
struct ConfigTableType {
  std::string_view name;  // the short name: "MapAll"
  std::type_index type;
  std::shared_ptr<const void> (*read)(std::string_view text, std::string* error);
};
// Defined for the fifteen table classes of Configs.
template <class T>
const ConfigTableType& ConfigTableTypeOf();

class ConfigManager : public engine::Behaviour<ConfigManager> {
 public:
  template <class T>
  using LoadedCallback = std::function<void(std::shared_ptr<const T>)>;
  using ErrorCallback = std::function<void(const std::string&)>;
  struct CatalogEntry {
    std::string_view assetKey;
    const ConfigTableType* table;
  };

  static constexpr std::string_view configLabel = "ConfigTable";

  // The one manager; made on first use on "ConfigManager", which survives
  // scene changes. Needs a running engine.
  static ConfigManager& Instance();
  // The table catalogue, in preload order.
  static const std::vector<CatalogEntry>& ConfigTypeMap();
  // The catalogue key of the table, or its short name when it has no entry.
  static std::string ResolveAddressableKeyForType(const ConfigTableType& table);
  template <class T>
  static std::string ResolveAddressableKeyForType() {
    return ResolveAddressableKeyForType(ConfigTableTypeOf<T>());
  }

  // ---- loading ----
  template <class T>
  void GetOrLoadConfigAsync(LoadedCallback<T> onLoaded, ErrorCallback onError = {});
  // Loads all tables of the catalogue; onComplete once every load has ended,
  // failed or not (inside the call when all are cached).
  void PreloadAllConfigsAsync(std::function<void()> onComplete);
  template <class T>
  void ReloadConfigAsync(LoadedCallback<T> onLoaded, ErrorCallback onError = {}) {
    ReleaseConfig<T>();
    GetOrLoadConfigAsync<T>(std::move(onLoaded), std::move(onError));
  }
  // The last stage of a load, on its own: the text asset named like the
  // table under configLabel, cached under cacheKey.
  template <class T>
  void TryLoadConfigByLabelFallback(std::string cacheKey, LoadedCallback<T> onLoaded,
                                    ErrorCallback onError);
  // Holders of a released table keep it; the cache lets go.
  template <class T>
  void ReleaseConfig() {
    configCache.erase(std::string(T::Name));
  }
  void ReleaseAll() { configCache.clear(); }

  // ---- lookups (never load) ----
  // Null, with a warning, when the table is not cached.
  template <class T>
  std::shared_ptr<const T> Get() const;
  template <class T>
  std::vector<typename T::Row> GetAllObjects() const;
  template <class T>
  std::vector<typename T::Row> GetObjectsByField(std::string_view fieldName,
                                                 const Configs::ConfigValue& value) const;
  template <class T>
  std::optional<typename T::Row> GetFirstByField(std::string_view fieldName,
                                                 const Configs::ConfigValue& value) const;
  // The table's own rows (not a copy); null, with an error, when the table
  // holds no rows of TData.
  template <class T, class TData = typename T::Row>
  std::shared_ptr<const std::vector<TData>> GetDataSet() const;
  // The matching rows keyed 0..n-1 in table order (positions, not ids).
  template <class T, class TData = typename T::Row>
  std::map<int, TData> GetList(std::string_view fieldName, const Configs::ConfigValue& value) const;

  void Awake() override;

 private:
  using AnyTable = std::shared_ptr<const void>;
  using AnyLoaded = std::function<void(AnyTable)>;
  struct CachedTable {
    const ConfigTableType* type;
    AnyTable table;
  };

  template <class T>
  static AnyLoaded Erase(LoadedCallback<T> onLoaded) {
    if (!onLoaded) return {};
    return [onLoaded = std::move(onLoaded)](AnyTable table) {
      onLoaded(std::static_pointer_cast<const T>(table));
    };
  }
  template <class T>
  static const std::vector<typename T::Row>& RowsOf(const T& table) {
    if constexpr (Configs::MapTable<T>)
      return table.mDataMap.values();
    else
      return table.mDataList;
  }
  template <class T>
  std::shared_ptr<const T> Cached() const {
    return std::static_pointer_cast<const T>(Find(ConfigTableTypeOf<T>()));
  }

  AnyTable Find(const ConfigTableType& type) const;
  // logFailure: the error text is also logged (the preload logs its own line).
  void Load(const ConfigTableType& type, AnyLoaded onLoaded, ErrorCallback onError,
            bool logFailure);
  void LoadByShortName(const ConfigTableType& type, std::string addressKey, AnyLoaded onLoaded,
                       ErrorCallback fail);
  void LabelFallback(const ConfigTableType& type, std::string cacheKey, AnyLoaded onLoaded,
                     ErrorCallback fail);
  // Parses and caches; the error text is the parse failure's.
  AnyTable Accept(const ConfigTableType& type, const std::string& cacheKey, const std::string& text,
                  std::string* error);
  // Accepts the chosen asset, hands every delivered asset back, then answers
  // through one of the callbacks.
  void AcceptAndRelease(const ConfigTableType& type, const std::string& cacheKey,
                        const std::shared_ptr<const engine::TextAsset>& chosen,
                        const std::vector<std::shared_ptr<const engine::TextAsset>>& delivered,
                        const AnyLoaded& onLoaded, const ErrorCallback& fail);

  std::unordered_map<std::string, CachedTable> configCache;

  static engine::Ref<ConfigManager> instance_;
};

// ---- templates ----

template <class T>
void ConfigManager::GetOrLoadConfigAsync(LoadedCallback<T> onLoaded, ErrorCallback onError) {
  Load(ConfigTableTypeOf<T>(), Erase<T>(std::move(onLoaded)), std::move(onError), true);
}

template <class T>
void ConfigManager::TryLoadConfigByLabelFallback(std::string cacheKey, LoadedCallback<T> onLoaded,
                                                 ErrorCallback onError) {
  LabelFallback(ConfigTableTypeOf<T>(), std::move(cacheKey), Erase<T>(std::move(onLoaded)),
                std::move(onError));
}

template <class T>
std::shared_ptr<const T> ConfigManager::Get() const {
  auto table = Cached<T>();
  if (!table)
    engine::Log::Warning("配置表未加载: " + std::string(T::Name) +
                         "，请用GetOrLoadConfigAsync异步加载");
  return table;
}

template <class T>
std::vector<typename T::Row> ConfigManager::GetAllObjects() const {
  auto table = Cached<T>();
  if (!table) return {};
  return RowsOf(*table);
}

template <class T>
std::vector<typename T::Row> ConfigManager::GetObjectsByField(
    std::string_view fieldName, const Configs::ConfigValue& value) const {
  using Row = typename T::Row;
  std::vector<Row> found;
  auto table = Cached<T>();
  const Configs::Field<Row>* field = Row::Fields().Find(fieldName);
  if (!table || !field) return found;
  for (const Row& row : RowsOf(*table))
    if (Configs::FieldMatches(row, *field, value, true)) found.push_back(row);
  return found;
}

template <class T>
std::optional<typename T::Row> ConfigManager::GetFirstByField(
    std::string_view fieldName, const Configs::ConfigValue& value) const {
  using Row = typename T::Row;
  auto table = Cached<T>();
  const Configs::Field<Row>* field = Row::Fields().Find(fieldName);
  if (!table || !field) return std::nullopt;
  for (const Row& row : RowsOf(*table))
    if (Configs::FieldMatches(row, *field, value, true)) return row;
  return std::nullopt;
}

template <class T, class TData>
std::shared_ptr<const std::vector<TData>> ConfigManager::GetDataSet() const {
  auto table = Get<T>();
  if (!table) return nullptr;
  if constexpr (std::is_same_v<typename T::Row, TData>) {
    // Shares the table's ownership, so the rows live as long as the result.
    return std::shared_ptr<const std::vector<TData>>(table, &RowsOf(*table));
  } else {
    engine::Log::Error(std::string(T::Name) +
                       " 配置表结构不兼容（需要 mDataMap 或 mDataList 字段）");
    return nullptr;
  }
}

template <class T, class TData>
std::map<int, TData> ConfigManager::GetList(std::string_view fieldName,
                                            const Configs::ConfigValue& value) const {
  std::map<int, TData> found;
  if (!Cached<T>()) {
    engine::Log::Error(std::string(T::Name) + " 配置表未加载");
    return found;
  }
  const Configs::Field<TData>* field = TData::Fields().Find(fieldName);
  if (!field) {
    engine::Log::Error(std::string(TData::Name) + " 类型不存在字段: " + std::string(fieldName));
    return found;
  }
  auto rows = GetDataSet<T, TData>();
  if (!rows) return found;
  int position = 0;
  for (const TData& row : *rows)
    if (Configs::FieldMatches(row, *field, value, false)) found.emplace(position++, row);
  return found;
}

}  // namespace game::frame
