/*
 * Turns one level's parameters into typed values. The three plain getters search the list of their
 * type and give the default for a null config. The list and vector forms start from GetString with
 * an empty default, so a null config and an absent key take the same path, and then cut the text
 * with SplitAny.
 */
#include "game/lessons/core/LevelParamUtils.h"

#include "engine/core/Strings.h"
#include "game/lessons/core/PairLookup.h"

namespace MathGame::Core {

// Gathers characters up to a separator and keeps a piece only when it has some: "a;;b," cut at
// ";," gives "a" and "b".
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : text) {
    if (separators.find(c) != std::string_view::npos) {
      if (!current.empty()) pieces.push_back(std::move(current));
      // A moved-from string has unspecified content, so it is cleared before the next piece is
      // gathered.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::string LevelParamUtils::GetString(const LevelConfig* config, std::string_view key,
                                       const std::string& defaultValue) {
  return config ? PairLookup::String(config->paramsString, key, defaultValue) : defaultValue;
}

float LevelParamUtils::GetNumber(const LevelConfig* config, std::string_view key,
                                 float defaultValue) {
  return config ? PairLookup::Value(config->paramsNumber, key, defaultValue) : defaultValue;
}

bool LevelParamUtils::GetBool(const LevelConfig* config, std::string_view key, bool defaultValue) {
  return config ? PairLookup::Value(config->paramsBool, key, defaultValue) : defaultValue;
}

std::vector<std::string> LevelParamUtils::GetStringArray(const LevelConfig* config,
                                                         std::string_view key) {
  std::vector<std::string> pieces = SplitAny(GetString(config, key, ""), ";,");
  for (auto& piece : pieces) piece = engine::Strings::Trim(piece);
  return pieces;
}

engine::Vector3 LevelParamUtils::GetVector3(const LevelConfig* config, std::string_view key,
                                            engine::Vector3 defaultValue) {
  const std::string text = GetString(config, key, "");
  if (text.empty()) return defaultValue;
  std::vector<std::string> pieces = SplitAny(text, ",; ");
  float xyz[3] = {0, 0, 0};
  // Pieces after the third are ignored: "1 2 3 4" gives {1, 2, 3}, while "1,x" gives {1, 0, 0}.
  for (std::size_t i = 0; i < 3 && i < pieces.size(); ++i)
    if (float v = 0; engine::Strings::TryParseFloat(pieces[i], v)) xyz[i] = v;
  return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace MathGame::Core
