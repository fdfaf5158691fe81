/*
 * Turns a lesson id into a parsed lesson by way of a catalogue kept in static state. The first
 * request loads the catalogue, or builds one from the lesson folder, and copies its entries into a
 * map that later requests search. The catalogue, the map and the initialised flag change together,
 * in CacheCatalog with its caller and in Reset. Nothing here takes a lock, so calls have to come
 * from one thread at a time.
 */
#include "game/lessons/core/MathLessonConfigResolver.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/lessons/core/JsonLoader.h"

namespace MathGame::Core {
namespace {

constexpr const char* kTag = "[MathLessonConfigResolver] ";

bool HasLessons(const std::optional<MathGameCatalog>& c) { return c && !c->lessons.empty(); }

}  // namespace

// Orders the map by lower-cased ids, so "Lesson_1" and "lesson_1" are one key.
bool MathLessonConfigResolver::IgnoreCaseLess::operator()(const std::string& a,
                                                          const std::string& b) const {
  return engine::Strings::ToLowerInvariant(a) < engine::Strings::ToLowerInvariant(b);
}

// Once a catalogue with lessons is cached, the path is ignored; ForceReload is the way to switch
// to another one. The returned pointer refers to the static cache, so it must not be kept across
// Reset or ForceReload.
const MathGameCatalog* MathLessonConfigResolver::EnsureCatalogLoaded(std::string_view catalogPath) {
  if (!(catalogInitialized && HasLessons(cachedCatalog))) LoadCatalogInternal(catalogPath);
  return cachedCatalog ? &*cachedCatalog : nullptr;
}

void MathLessonConfigResolver::LoadCatalogInternal(std::string_view catalogPath) {
  std::optional<MathGameCatalog> catalog;
  JsonLoader::TryLoadFromResources(catalogPath, catalog, false);
  // A catalogue file that loads but lists no lessons is treated like a missing one.
  if (!HasLessons(catalog)) catalog = BuildCatalogFromLessonDirectory();
  if (!HasLessons(catalog)) {
    engine::Log::Error(std::string(kTag) +
                       "catalog 加载失败：资源中既没有 catalog.json，也无法从 lessons 目录构建。");
    // Leaving the flag false makes the next request try again.
    return;
  }
  CacheCatalog(std::move(*catalog));
  catalogInitialized = true;
}

void MathLessonConfigResolver::CacheCatalog(MathGameCatalog catalog) {
  cachedCatalog = std::move(catalog);
  lessonLookup.clear();
  // With duplicate ids the later entry wins: after "L1" and then "l1", both spellings find the
  // second. Entries without an id stay in the catalogue but cannot be looked up.
  for (const LessonEntry& entry : cachedCatalog->lessons)
    if (!entry.id.empty()) lessonLookup.insert_or_assign(entry.id, entry);
}

std::optional<MathGameCatalog> MathLessonConfigResolver::BuildCatalogFromLessonDirectory() {
  std::vector<engine::TextAsset> files = engine::Resources::LoadAllText(LessonDirectoryPath);
  if (files.empty()) {
    engine::Log::Error(std::string(kTag) + "未在 " + LessonDirectoryPath +
                       " 中找到任何课节 JSON。");
    return std::nullopt;
  }
  MathGameCatalog catalog;
  for (const engine::TextAsset& file : files) {
    LessonConfig lesson;
    // Caught per file, so one malformed lesson costs only itself and the scan goes on.
    try {
      // Parsed as it is: the scan does not clean trailing commas.
      lesson = nlohmann::json::parse(file.text).get<LessonConfig>();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(kTag) + "解析课节失败：" + file.name + "\n" + e.what());
      continue;
    }
    if (lesson.id.empty()) {
      engine::Log::Warning(std::string(kTag) + "跳过无效课节：" + file.name);
      continue;
    }
    // The id stands in for a missing title, so the entry has something to show.
    catalog.lessons.push_back({lesson.id, lesson.title.empty() ? lesson.id : lesson.title,
                               std::string(LessonDirectoryPath) + "/" + file.name});
  }
  if (catalog.lessons.empty()) return catalog;
  // This order is case-sensitive, unlike the look-up. Being stable, it leaves files with an
  // identical id in scan order, which decides which of them CacheCatalog keeps.
  std::stable_sort(catalog.lessons.begin(), catalog.lessons.end(),
                   [](const LessonEntry& a, const LessonEntry& b) { return a.id < b.id; });
  engine::Log::Info(std::string(kTag) + "自动构建 catalog 完成，共 " +
                    std::to_string(catalog.lessons.size()) + " 个课节。");
  return catalog;
}

bool MathLessonConfigResolver::TryResolveLessonEntry(std::string_view lessonId,
                                                     std::optional<LessonEntry>& entry,
                                                     std::string_view catalogPath) {
  entry.reset();
  if (lessonId.empty()) return false;
  // The result can be ignored: after a failed load the map is empty and the search below simply
  // misses.
  EnsureCatalogLoaded(catalogPath);
  auto it = lessonLookup.find(std::string(lessonId));
  if (it == lessonLookup.end()) return false;
  entry = it->second;
  return true;
}

bool MathLessonConfigResolver::TryLoadLessonConfig(std::string_view lessonId,
                                                   std::optional<LessonConfig>& config,
                                                   std::string_view catalogPath) {
  config.reset();
  if (lessonId.empty()) return false;
  std::optional<LessonEntry> entry;
  // An unknown id, an entry without a path and a file that fails to load all fall through to the
  // folder path below.
  if (TryResolveLessonEntry(lessonId, entry, catalogPath) && !entry->configPath.empty() &&
      JsonLoader::TryLoadFromResources(entry->configPath, config, true))
    return true;
  const std::string fallback = std::string(LessonDirectoryPath) + "/" + std::string(lessonId);
  if (JsonLoader::TryLoadFromResources(fallback, config, false)) return true;
  engine::Log::Error(std::string(kTag) + "课节加载失败：" + std::string(lessonId) +
                     "，已尝试 catalog 与 fallback 路径。");
  return false;
}

void MathLessonConfigResolver::ForceReload(std::string_view catalogPath) {
  // Clearing first means a failed reload leaves no catalogue at all, not the old one.
  Reset();
  LoadCatalogInternal(catalogPath);
}

void MathLessonConfigResolver::Reset() {
  cachedCatalog.reset();
  lessonLookup.clear();
  catalogInitialized = false;
}

}  // namespace MathGame::Core
