/*
 * Fills the lesson records from parsed JSON through `from_json` overloads, which nlohmann::json
 * finds by argument-dependent lookup. Each overload first insists on an object and then copies its
 * fields by key. Lists of records lead back into these overloads, one element at a time. A value
 * of the wrong type throws out of the whole conversion, so a record may be partly filled at that
 * point.
 */
#include "game/lessons/core/LessonConfig.h"

#include <nlohmann/json.hpp>

namespace MathGame::Core {
namespace {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
  // Leaving the field untouched is what preserves the struct defaults: without `gridSpriteScale`
  // in the file it stays 1.
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

// Lists skip null elements, as the look-ups skip absent pairs.
template <class T>
void ReadList(const nlohmann::json& j, const char* key, std::vector<T>& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  // An object can be iterated too, by its values, so without this check `{"a": {}}` would pass as
  // a list of one.
  if (!it->is_array())
    throw nlohmann::json::type_error::create(302, std::string(key) + " is not a list", &*it);
  // An empty list empties the field, whereas an absent or null one has already returned and keeps
  // it.
  field.clear();
  for (const auto& element : *it)
    if (!element.is_null()) field.push_back(element.get<T>());
}

void RequireObject(const nlohmann::json& j, const char* type) {
  // `find` on a number or text just returns `end()`, so without this check such a value would
  // quietly give a record of defaults.
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, std::string(type) + " must be an object", &j);
}

}  // namespace

void from_json(const nlohmann::json& j, StringPair& v) {
  RequireObject(j, "StringPair");
  Read(j, "key", v.key);
  auto it = j.find("value");
  if (it != j.end() && !it->is_null()) v.value = it->get<std::string>();
}

void from_json(const nlohmann::json& j, FloatPair& v) {
  RequireObject(j, "FloatPair");
  Read(j, "key", v.key);
  Read(j, "value", v.value);
}

void from_json(const nlohmann::json& j, BoolPair& v) {
  RequireObject(j, "BoolPair");
  Read(j, "key", v.key);
  Read(j, "value", v.value);
}

void from_json(const nlohmann::json& j, LevelConfig& v) {
  RequireObject(j, "LevelConfig");
  Read(j, "levelId", v.levelId);
  Read(j, "description", v.description);
  ReadList(j, "paramsString", v.paramsString);
  ReadList(j, "paramsNumber", v.paramsNumber);
  ReadList(j, "paramsBool", v.paramsBool);
}

void from_json(const nlohmann::json& j, LessonConfig& v) {
  RequireObject(j, "LessonConfig");
  Read(j, "id", v.id);
  Read(j, "title", v.title);
  Read(j, "gameType", v.gameType);
  Read(j, "backgroundMusic", v.backgroundMusic);
  Read(j, "successAudio", v.successAudio);
  Read(j, "failAudio", v.failAudio);
  Read(j, "backgroundMusicVolume", v.backgroundMusicVolume);
  ReadList(j, "levels", v.levels);
  ReadList(j, "lessonParamsString", v.lessonParamsString);
  ReadList(j, "lessonParamsNumber", v.lessonParamsNumber);
  ReadList(j, "lessonParamsBool", v.lessonParamsBool);
  Read(j, "useGridLayout", v.useGridLayout);
  Read(j, "gridPositions", v.gridPositions);
  Read(j, "gridSprite", v.gridSprite);
  Read(j, "gridSpriteScale", v.gridSpriteScale);
}

void from_json(const nlohmann::json& j, LessonEntry& v) {
  RequireObject(j, "LessonEntry");
  Read(j, "id", v.id);
  Read(j, "title", v.title);
  Read(j, "configPath", v.configPath);
}

void from_json(const nlohmann::json& j, MathGameCatalog& v) {
  RequireObject(j, "MathGameCatalog");
  ReadList(j, "lessons", v.lessons);
}

}  // namespace MathGame::Core
