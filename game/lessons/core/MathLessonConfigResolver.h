#pragma once
// Finds a lesson's file from its id: through the catalogue file, else a
// catalogue built by scanning the lesson folder, ids compared ignoring case,
// and as a last resort the lesson folder plus the id itself.
//
//   std::optional<LessonConfig> lesson;
//   const char* catalog = MathLessonConfigResolver::DefaultCatalogPath;
//   if (MathLessonConfigResolver::TryLoadLessonConfig("lesson_02_count", lesson, catalog)) ...
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/lessons/core/LessonConfig.h"

namespace MathGame::Core {

class MathLessonConfigResolver {
 public:
  static constexpr const char* DefaultCatalogPath = "Configs/mathgame_catalog";
  static constexpr const char* LessonDirectoryPath = "Configs/lessons";

  // The cached catalogue, loading or building it first when needed; none
  // when nothing could be loaded (the next call tries again).
  static const MathGameCatalog* EnsureCatalogLoaded(std::string_view catalogPath);
  static bool TryResolveLessonEntry(std::string_view lessonId, std::optional<LessonEntry>& entry,
                                    std::string_view catalogPath);
  static bool TryLoadLessonConfig(std::string_view lessonId, std::optional<LessonConfig>& config,
                                  std::string_view catalogPath);
  static void ForceReload(std::string_view catalogPath);
  // Drops the cached catalogue without loading: the next call reads the
  // content as it is then (a new launch, another content folder).
  static void Reset();

 private:
  struct IgnoreCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  static void LoadCatalogInternal(std::string_view catalogPath);
  static std::optional<MathGameCatalog> BuildCatalogFromLessonDirectory();
  static void CacheCatalog(MathGameCatalog catalog);

  inline static std::optional<MathGameCatalog> cachedCatalog;
  inline static std::map<std::string, LessonEntry, IgnoreCaseLess> lessonLookup;
  inline static bool catalogInitialized = false;
};

}  // namespace MathGame::Core
