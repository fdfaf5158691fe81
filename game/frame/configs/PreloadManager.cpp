/*
 * Works out which pictures and sounds a story book needs, has them loaded ahead of use, and hands
 * cached assets back when they are no longer wanted. A preload by book id waits for the book and
 * page tables, gathers normalized keys from their rows, then starts one group for pictures and one
 * for sounds. Releasing works on the same keys through keyToAsset, and both ways of releasing
 * first ask the asset catalogue whether the asset is still loaded.
 */
#include "game/frame/configs/PreloadManager.h"

#include <exception>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Singleton.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/StoryBook.h"
#include "game/frame/configs/StoryBookPage.h"

namespace game::frame {
namespace {

constexpr std::string_view kAssetsPrefix = "Assets/";
constexpr std::string_view kStageResourcesPrefix = "/StageResources/";

struct BookKeys {
  std::vector<std::string> pictures;
  std::vector<std::string> sounds;
};

// Absent paths and paths that normalize to nothing are skipped, and a key already in the list is
// not added again, so a picture shared by several pages is requested once. First-seen order is
// kept.
void AddKey(std::vector<std::string>& keys, const std::optional<std::string>& path) {
  if (!path) return;
  std::string key = PreloadManager::NormalizeAddressableKey(*path);
  if (key.empty()) return;
  for (const std::string& known : keys)
    if (known == key) return;
  keys.push_back(std::move(key));
}

// A book id with no row in the book table still yields the keys of its pages; only main_pic is
// left out.
BookKeys GatherBookKeys(int bookId, const Configs::StoryBook& books,
                        const Configs::StoryBookPage& pages) {
  BookKeys keys;
  if (auto book = PreloadManager::GetSingleDataById(&books, bookId))
    AddKey(keys.pictures, PreloadManager::GetStringField(&*book, "main_pic"));
  for (const Configs::StoryBookPageData& page : PreloadManager::GetAllData(&pages)) {
    if (PreloadManager::GetIntField(&page, "book_id") != bookId) continue;
    AddKey(keys.pictures, PreloadManager::GetStringField(&page, "img_path"));
    AddKey(keys.sounds, PreloadManager::GetStringField(&page, "audio_path"));
  }
  return keys;
}

}  // namespace

engine::Ref<PreloadManager> PreloadManager::instance_;

PreloadManager& PreloadManager::Instance() {
  return engine::Singleton<PreloadManager>::FindOrCreate(instance_, "PreloadManager");
}

void PreloadManager::Awake() {
  if (!engine::Singleton<PreloadManager>::Claim(instance_, *this)) return;
}

// Without a current catalogue nothing counts as live, so neither Release nor ClearAll passes the
// asset on.
bool PreloadManager::IsLive(const CachedAsset& cached) {
  auto* catalog = engine::AssetCatalog::Current();
  return cached.asset && catalog && catalog->IsLoaded(cached.asset.get());
}

void PreloadManager::Release(const std::string& key) {
  if (key.empty()) return;
  auto it = keyToAsset.find(key);
  if (it == keyToAsset.end() || !IsLive(it->second)) return;
  // Moved out before the erase, so that a reference survives the removal of the cache entry until
  // the manager has been given the asset.
  std::shared_ptr<const void> asset = std::move(it->second.asset);
  keyToAsset.erase(it);
  AddressableManager::Instance().Release(asset);
  Note("[Preload] 释放 -> " + key);
}

void PreloadManager::ReleaseMany(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) Release(key);
}

void PreloadManager::ClearAll() {
  // The cache is emptied before the first release, so the loop walks a local map that changes to
  // keyToAsset cannot disturb.
  auto cached = std::move(keyToAsset);
  keyToAsset.clear();
  for (const auto& [key, entry] : cached)
    if (IsLive(entry)) AddressableManager::Instance().Release(entry.asset);
  Note("[Preload] 清空所有缓存");
}

// "Assets/a.png" stays as it is and "/StageResources/a.png" becomes "Assets/StageResources/a.png".
// Any other path gives an empty key, which callers treat as nothing to load.
std::string PreloadManager::NormalizeAddressableKey(std::string_view path) {
  if (path.empty()) return {};
  std::string key;
  if (path.starts_with(kAssetsPrefix))
    key = std::string(path);
  else if (path.starts_with(kStageResourcesPrefix))
    key = "Assets" + std::string(path);
  // Paths come from tables, which may arrive with remote content: anything
  // that reads like a way out of the catalogue's folders is worth a line.
  bool unsafe = key.empty() ? path.starts_with('/') || !engine::Resources::IsAllowedPath(path)
                            : !engine::Resources::IsAllowedPath(key);
  if (unsafe) {
    engine::Log::Error("[Preload] 拒绝不安全的资源路径: \"" + std::string(path) + "\"");
    return {};
  }
  return key;
}

void PreloadManager::PreloadStoryBookByIdAsync(int bookId, std::function<void()> onComplete,
                                               ErrorCallback onError) {
  struct Tables {
    std::shared_ptr<const Configs::StoryBook> books;
    std::shared_ptr<const Configs::StoryBookPage> pages;
    bool started = false;
  };
  // Shared by both table callbacks, which may arrive in either order; the later one finds both
  // pointers set and starts the work.
  auto tables = std::make_shared<Tables>();
  engine::Ref<PreloadManager> self(this);
  auto whenBoth = [self, tables, bookId, onComplete, onError] {
    if (!tables->books || !tables->pages || tables->started) return;
    // Set before any loading, so a repeated table callback cannot start the groups twice.
    tables->started = true;
    auto* manager = self.Get();
    if (!manager) return;
    try {
      BookKeys keys = GatherBookKeys(bookId, *tables->books, *tables->pages);
      // Three pictures and no sounds make 1 group; pictures and sounds together make 2, and
      // onComplete waits for both.
      int groups = (keys.pictures.empty() ? 0 : 1) + (keys.sounds.empty() ? 0 : 1);
      if (groups == 0) {
        if (onComplete) onComplete();
        return;
      }
      // Counted before the first group starts: a group of cached assets ends inside its call.
      auto remaining = std::make_shared<int>(groups);
      auto groupDone = [remaining, onComplete] {
        if (--*remaining == 0 && onComplete) onComplete();
      };
      if (!keys.pictures.empty())
        manager->PreloadAsync<engine::TextureAsset>(keys.pictures, groupDone, onError);
      if (!keys.sounds.empty())
        manager->PreloadAsync<engine::AudioClipAsset>(keys.sounds, groupDone, onError);
    } catch (const std::exception& e) {
      if (onError) onError(std::string("预加载绘本资源失败: ") + e.what());
    }
  };
  auto& config = ConfigManager::Instance();
  config.GetOrLoadConfigAsync<Configs::StoryBook>(
      [tables, whenBoth](std::shared_ptr<const Configs::StoryBook> table) {
        tables->books = std::move(table);
        whenBoth();
      },
      onError);
  config.GetOrLoadConfigAsync<Configs::StoryBookPage>(
      [tables, whenBoth](std::shared_ptr<const Configs::StoryBookPage> table) {
        tables->pages = std::move(table);
        whenBoth();
      },
      onError);
}

}  // namespace game::frame
