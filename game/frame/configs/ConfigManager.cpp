/*
 * Finds the text of a configuration table in up to three places, parses it and keeps the result in
 * configCache. Load answers from the cache or asks for the catalogue key; a miss there goes on to
 * LoadByShortName, and a second miss to LabelFallback. Wherever the text turns up,
 * AcceptAndRelease parses it, caches the table, hands the texts back and only then calls back.
 * These steps know a table class just by its ConfigTableType, whose reader is bound to the class
 * at compile time. The preload starts one such load per catalogue entry and counts the answers.
 */
#include "game/frame/configs/ConfigManager.h"

#include "engine/assets/ResourceTypes.h"
#include "engine/core/Singleton.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/configs/AudioRes.h"
#include "game/frame/configs/EventLog.h"
#include "game/frame/configs/ImageRes.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/ListSample.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/MapSample.h"
#include "game/frame/configs/PrefabRes.h"
#include "game/frame/configs/QuestionKidBoss.h"
#include "game/frame/configs/StoryBook.h"
#include "game/frame/configs/StoryBookPage.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/configs/TableReader.h"
#include "game/frame/configs/TargetMap.h"
#include "game/frame/configs/WordAudio.h"

namespace game::frame {
namespace {

// Erases the table type so that one function pointer signature fits all table classes. The shared
// pointer still destroys the object as what it was made as, and a null result tells Accept that
// parsing failed.
template <class T>
std::shared_ptr<const void> ReadAny(std::string_view text, std::string* error) {
  return Configs::ReadTable<T>(text, error);
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

void ReleaseEach(const std::vector<std::shared_ptr<const engine::TextAsset>>& assets) {
  auto& manager = AddressableManager::Instance();
  for (const auto& asset : assets) manager.Release(asset);
}

std::string ParseFailure(const ConfigTableType& type, const std::string& why) {
  return "配置反序列化失败: " + std::string(type.name) + ", 错误: " + why;
}

}  // namespace

// One static object per class, so its address stays valid for the rest of the program. The pending
// loads hold it by reference and CachedTable by pointer, which would dangle with a temporary.
template <class T>
const ConfigTableType& ConfigTableTypeOf() {
  static const ConfigTableType type{T::Name, typeid(T), &ReadAny<T>};
  return type;
}

// The template body is visible only in this source file, so other sources link against these
// instantiations. A new table class needs a line here or its first use fails to link.
template const ConfigTableType& ConfigTableTypeOf<Configs::MapSample>();
template const ConfigTableType& ConfigTableTypeOf<Configs::ListSample>();
template const ConfigTableType& ConfigTableTypeOf<Configs::AudioRes>();
template const ConfigTableType& ConfigTableTypeOf<Configs::ImageRes>();
template const ConfigTableType& ConfigTableTypeOf<Configs::LevelTask>();
template const ConfigTableType& ConfigTableTypeOf<Configs::MapLevels>();
template const ConfigTableType& ConfigTableTypeOf<Configs::MapAll>();
template const ConfigTableType& ConfigTableTypeOf<Configs::PrefabRes>();
template const ConfigTableType& ConfigTableTypeOf<Configs::StoryGuide>();
template const ConfigTableType& ConfigTableTypeOf<Configs::StoryBook>();
template const ConfigTableType& ConfigTableTypeOf<Configs::StoryBookPage>();
template const ConfigTableType& ConfigTableTypeOf<Configs::TargetMap>();
template const ConfigTableType& ConfigTableTypeOf<Configs::WordAudio>();
template const ConfigTableType& ConfigTableTypeOf<Configs::EventLog>();
// Instantiated without an entry in ConfigTypeMap: it can be loaded on request under its short
// name, but the preload passes it by.
template const ConfigTableType& ConfigTableTypeOf<Configs::QuestionKidBoss>();

const std::vector<ConfigManager::CatalogEntry>& ConfigManager::ConfigTypeMap() {
  static const std::vector<CatalogEntry> entries{
      {"Assets/Configs/MapSample.json", &ConfigTableTypeOf<Configs::MapSample>()},
      {"Assets/Configs/ListSample.json", &ConfigTableTypeOf<Configs::ListSample>()},
      {"Assets/Configs/AudioRes.json", &ConfigTableTypeOf<Configs::AudioRes>()},
      {"Assets/Configs/ImageRes.json", &ConfigTableTypeOf<Configs::ImageRes>()},
      {"Assets/Configs/LevelTask.json", &ConfigTableTypeOf<Configs::LevelTask>()},
      {"Assets/Configs/MapLevels.json", &ConfigTableTypeOf<Configs::MapLevels>()},
      {"Assets/Configs/MapAll.json", &ConfigTableTypeOf<Configs::MapAll>()},
      {"Assets/Configs/PrefabRes.json", &ConfigTableTypeOf<Configs::PrefabRes>()},
      {"Assets/Configs/StoryGuide.json", &ConfigTableTypeOf<Configs::StoryGuide>()},
      {"Assets/Configs/StoryBook.json", &ConfigTableTypeOf<Configs::StoryBook>()},
      {"Assets/Configs/StoryBookPage.json", &ConfigTableTypeOf<Configs::StoryBookPage>()},
      {"Assets/Configs/TargetMap.json", &ConfigTableTypeOf<Configs::TargetMap>()},
      {"Assets/Configs/WordAudio.json", &ConfigTableTypeOf<Configs::WordAudio>()},
      {"Assets/Configs/EventLog.json", &ConfigTableTypeOf<Configs::EventLog>()},
  };
  return entries;
}

engine::Ref<ConfigManager> ConfigManager::instance_;

ConfigManager& ConfigManager::Instance() {
  return engine::Singleton<ConfigManager>::FindOrCreate(instance_, "ConfigManager");
}

void ConfigManager::Awake() {
  if (!engine::Singleton<ConfigManager>::Claim(instance_, *this)) return;
}

// Compares the C++ type, not the name. MapAll gives "Assets/Configs/MapAll.json"; QuestionKidBoss
// matches no entry and gives "QuestionKidBoss".
std::string ConfigManager::ResolveAddressableKeyForType(const ConfigTableType& table) {
  for (const CatalogEntry& entry : ConfigTypeMap())
    if (entry.table->type == table.type) return std::string(entry.assetKey);
  return std::string(table.name);
}

ConfigManager::AnyTable ConfigManager::Find(const ConfigTableType& type) const {
  auto it = configCache.find(std::string(type.name));
  // The label fallback lets its caller choose the cache key, so a table of another class can sit
  // under this name. The type check turns that into a miss; without it, Cached would cast the
  // pointer to the wrong class.
  if (it == configCache.end() || it->second.type->type != type.type) return nullptr;
  return it->second.table;
}

ConfigManager::AnyTable ConfigManager::Accept(const ConfigTableType& type,
                                              const std::string& cacheKey, const std::string& text,
                                              std::string* error) {
  std::string why;
  AnyTable table = type.read(text, &why);
  // A failed parse leaves the cache as it was, so a table already stored under the key stays.
  if (!table) {
    if (error) *error = ParseFailure(type, why);
    return nullptr;
  }
  // Replaces an existing entry: of two overlapping loads of one table, the one that finishes last
  // is kept. Holders of the earlier table still own theirs.
  configCache.insert_or_assign(cacheKey, CachedTable{&type, table});
  return table;
}

// The callback comes last, when the table is cached and the texts are returned, so it can look the
// table up or start a reload itself. Text that does not parse ends the load here; the remaining
// places are not tried.
void ConfigManager::AcceptAndRelease(
    const ConfigTableType& type, const std::string& cacheKey,
    const std::shared_ptr<const engine::TextAsset>& chosen,
    const std::vector<std::shared_ptr<const engine::TextAsset>>& delivered,
    const AnyLoaded& onLoaded, const ErrorCallback& fail) {
  std::string error;
  AnyTable table = Accept(type, cacheKey, chosen->text, &error);
  // Only the parsed table stays; handing the texts back also lets a reload
  // read the files again.
  ReleaseEach(delivered);
  if (!table) {
    if (fail) fail(error);
    return;
  }
  if (onLoaded) onLoaded(table);
}

void ConfigManager::Load(const ConfigTableType& type, AnyLoaded onLoaded, ErrorCallback onError,
                         bool logFailure) {
  // The local pointer shares ownership, so the callback may release the table from the cache and
  // still read it. Loads under way are not joined: a second request before the first has finished
  // reads and parses on its own.
  if (AnyTable cached = Find(type)) {
    if (onLoaded) onLoaded(cached);
    return;
  }
  // Wrapping makes the error callback non-empty, so LoadByShortName can call it without a test
  // even when the caller passed none.
  ErrorCallback fail = [onError = std::move(onError), logFailure](const std::string& text) {
    if (logFailure) engine::Log::Error(text);
    if (onError) onError(text);
  };
  std::string addressKey = ResolveAddressableKeyForType(type);
  engine::Ref<ConfigManager> self(this);
  auto& assets = AddressableManager::Instance();
  assets.LoadAssetAsync<engine::TextAsset>(
      addressKey,
      [self, &type, onLoaded, fail](std::shared_ptr<const engine::TextAsset> asset) {
        if (auto* manager = self.Get())
          manager->AcceptAndRelease(type, std::string(type.name), asset, {asset}, onLoaded, fail);
      },
      [self, &type, addressKey, onLoaded, fail](const std::string&) {
        // The reason for this first miss is dropped; the final error text names the key but quotes
        // only the short name's reason.
        if (auto* manager = self.Get()) manager->LoadByShortName(type, addressKey, onLoaded, fail);
      });
}

void ConfigManager::LoadByShortName(const ConfigTableType& type, std::string addressKey,
                                    AnyLoaded onLoaded, ErrorCallback fail) {
  std::string cacheKey(type.name);
  std::string name(type.name);
  if (addressKey == cacheKey) {
    // No catalogue entry for the class: the label is the only other place.
    LabelFallback(type, cacheKey, onLoaded, [fail, name, addressKey](const std::string& why) {
      fail("配置加载失败: " + name + ". key=" + Quote(addressKey) +
           " 未找到；LabelFallback: " + why);
    });
    return;
  }
  engine::Ref<ConfigManager> self(this);
  AddressableManager::Instance().LoadAssetAsync<engine::TextAsset>(
      cacheKey,
      [self, &type, cacheKey, onLoaded, fail](std::shared_ptr<const engine::TextAsset> asset) {
        if (auto* manager = self.Get())
          manager->AcceptAndRelease(type, cacheKey, asset, {asset}, onLoaded, fail);
      },
      [self, &type, cacheKey, addressKey, name, onLoaded, fail](const std::string& reason) {
        auto* manager = self.Get();
        if (!manager) return;
        // The wrapper serves as the error callback of the whole label stage, so a missing match, a
        // failed label load and text that does not parse all come out behind the two keys already
        // tried.
        manager->LabelFallback(type, cacheKey, onLoaded,
                               [fail, name, addressKey, cacheKey, reason](const std::string& why) {
                                 fail("配置加载失败: " + name + ". 尝试key=" + Quote(addressKey) +
                                      "、回退key=" + Quote(cacheKey) +
                                      "及label=" + Quote(configLabel) +
                                      "均未找到。原因: " + reason + "; LabelFallback: " + why);
                               });
      });
}

void ConfigManager::LabelFallback(const ConfigTableType& type, std::string cacheKey,
                                  AnyLoaded onLoaded, ErrorCallback fail) {
  engine::Ref<ConfigManager> self(this);
  AddressableManager::Instance().LoadAssetsByLabelAsync<engine::TextAsset>(
      std::string(configLabel),
      [self, &type, cacheKey, onLoaded,
       fail](std::vector<std::shared_ptr<const engine::TextAsset>> assets) {
        auto* manager = self.Get();
        if (!manager) return;
        // Matches the asset's own name against the table name; cacheKey only decides where the
        // table is stored. The first match wins, and the full list goes along so that the other
        // texts are returned too.
        for (const auto& asset : assets)
          if (asset && asset->name == type.name)
            return manager->AcceptAndRelease(type, cacheKey, asset, assets, onLoaded, fail);
        ReleaseEach(assets);
        // Tested here because TryLoadConfigByLabelFallback passes its caller's callback unwrapped,
        // and that one may be empty.
        if (fail)
          fail("在label=" + Quote(configLabel) +
               "下未找到名称匹配的配置文件: " + std::string(type.name));
      },
      [fail](const std::string& error) {
        if (fail) fail("按label加载失败: " + error);
      });
}

void ConfigManager::PreloadAllConfigsAsync(std::function<void()> onComplete) {
  const auto& entries = ConfigTypeMap();
  // Shared by the callbacks of all the loads, which can outlive this call.
  struct Progress {
    std::size_t total = 0;
    std::size_t done = 0;
    std::function<void()> onComplete;
  };
  auto progress = std::make_shared<Progress>();
  // Set before the first Load, since cached tables answer inside the call. Counting up in the loop
  // instead would make done equal total, 1 of 1, after the first cached table and complete too
  // early.
  progress->total = entries.size();
  progress->onComplete = std::move(onComplete);
  auto count = [progress] {
    if (++progress->done != progress->total) return;
    // Moving the function out lets go of what it captured once it has run; an empty one is
    // skipped.
    if (auto complete = std::move(progress->onComplete)) complete();
  };
  for (const CatalogEntry& entry : entries) {
    std::string key(entry.assetKey);
    // Success and failure both count, so with 14 entries and 3 broken files the completion still
    // comes at the 14th answer. The last argument keeps Load from logging, because the line
    // written here already carries the error together with the asset key.
    Load(
        *entry.table, [count](AnyTable) { count(); },
        [count, key](const std::string& error) {
          engine::Log::Error("加载配置表 " + key + " 失败: " + error);
          count();
        },
        false);
  }
}

}  // namespace game::frame
