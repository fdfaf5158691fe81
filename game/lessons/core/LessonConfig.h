#pragma once
// A math lesson as read from its JSON file: the mini-game type, the levels
// played one after another, and free typed parameters by key.
//
//   std::optional<MathGame::Core::LessonConfig> lesson;
//   if (JsonLoader::TryLoadFromResources("Configs/lessons/lesson_02_count", lesson, true))
//     for (const auto& level : lesson->levels) Play(level.levelId);
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace MathGame::Core {

// A text pair's value may be absent (null in the file): look-ups then give
// the caller's default, while an empty text stays empty.
struct StringPair {
  std::string key;
  std::optional<std::string> value;
};
struct FloatPair {
  std::string key;
  float value = 0;
};
struct BoolPair {
  std::string key;
  bool value = false;
};

struct LevelConfig {
  std::string levelId;
  std::string description;
  std::vector<StringPair> paramsString;
  std::vector<FloatPair> paramsNumber;
  std::vector<BoolPair> paramsBool;
};

struct LessonConfig {
  std::string id;
  std::string title;
  std::string gameType;
  std::string backgroundMusic;
  std::string successAudio;
  std::string failAudio;
  float backgroundMusicVolume = 1;
  std::vector<LevelConfig> levels;
  std::vector<StringPair> lessonParamsString;
  std::vector<FloatPair> lessonParamsNumber;
  std::vector<BoolPair> lessonParamsBool;
  bool useGridLayout = false;
  std::string gridPositions;
  std::string gridSprite;
  float gridSpriteScale = 1;
};

struct LessonEntry {
  std::string id;
  std::string title;
  std::string configPath;
};

struct MathGameCatalog {
  std::vector<LessonEntry> lessons;
};

// Field mapping: exact key names, unknown keys ignored, absent or null keys
// keep the default; a value of the wrong JSON type throws.
void from_json(const nlohmann::json& j, StringPair& v);
void from_json(const nlohmann::json& j, FloatPair& v);
void from_json(const nlohmann::json& j, BoolPair& v);
void from_json(const nlohmann::json& j, LevelConfig& v);
void from_json(const nlohmann::json& j, LessonConfig& v);
void from_json(const nlohmann::json& j, LessonEntry& v);
void from_json(const nlohmann::json& j, MathGameCatalog& v);

}  // namespace MathGame::Core
