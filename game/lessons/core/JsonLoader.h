#pragma once
// Loads a JSON text resource onto a record, after removing trailing commas
// that hand-written lesson files tend to have.
//
//   std::optional<LessonConfig> lesson;
//   if (JsonLoader::TryLoadFromResources("Configs/lessons/lesson_02_count", lesson, true)) ...
//   auto catalog = JsonLoader::LoadFromResources<MathGameCatalog>("Configs/mathgame_catalog");
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/lessons/core/LessonConfig.h"
#include "game/lessons/core/ResourcePathGuard.h"

namespace MathGame::Core {

template <class T>
struct JsonTypeName;
template <>
struct JsonTypeName<LessonConfig> {
  static constexpr const char* value = "LessonConfig";
};
template <>
struct JsonTypeName<MathGameCatalog> {
  static constexpr const char* value = "MathGameCatalog";
};

class JsonLoader {
 public:
  template <class T>
  static bool TryLoadFromResources(std::string_view resourcesPath, std::optional<T>& result,
                                   bool logErrorIfMissing);
  template <class T>
  static std::optional<T> LoadFromResources(std::string_view resourcesPath) {
    std::optional<T> result;
    TryLoadFromResources(resourcesPath, result, true);
    return result;
  }
  // Drops each comma that only white space separates from a closing "}" or
  // "]"; commas inside string values are left alone.
  static std::string StripTrailingCommas(std::string_view raw);
};

template <class T>
bool JsonLoader::TryLoadFromResources(std::string_view resourcesPath, std::optional<T>& result,
                                      bool logErrorIfMissing) {
  result.reset();
  const std::string path(resourcesPath);
  std::optional<std::string> text;
  if (ResourcePathGuard::Allow(path, "JsonLoader")) text = engine::Resources::LoadText(path);
  if (!text) {
    if (logErrorIfMissing)
      engine::Log::Error("[JsonLoader] 找不到配置: " + path);
    else
      engine::Log::Info("[JsonLoader] 未找到配置（允许兜底）: " + path);
    return false;
  }
  try {
    result = nlohmann::json::parse(StripTrailingCommas(*text)).get<T>();
  } catch (const std::exception& e) {
    result.reset();
    engine::Log::Error("[JsonLoader] 解析失败: " + path + "\n" + e.what());
    return false;
  }
  engine::Log::Info("[JsonLoader] 已加载: " + path + " -> " + JsonTypeName<T>::value);
  return true;
}

}  // namespace MathGame::Core
