#pragma once
// Helpers for world text labels: outline, single-outline and shadow copies,
// fitting the character size to the label's box (its collider's bounds), and
// occurrence-based string edits.
//
//   TextMeshExtensions::AddOutline(label, engine::Color::black(), 0.05f);
//   TextMeshExtensions::AdjustFontSize(label, /*rowSplit=*/true, /*hasWhiteSpaces=*/true, true);
//   int i = TextMeshExtensions::IndexOfOccurence("a\nb\nc", "\n", 2);  // 3
//
// Indexes and lengths count UTF-16 units. Labels without a collider, or with
// an empty box, are never resized.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace game::frame {

class TextMeshExtensions {
 public:
  // Set once an effect of that kind was added to any label; never cleared.
  inline static bool outLine = false;
  inline static bool shadow = false;
  inline static bool singleOutline = false;

  // Suffixes of the eight outline copies, in child order.
  static const std::array<std::string_view, 8>& OutlineSuffixes();

  static void AdjustFontSize(engine::TextMesh* toAdjust, bool rowSplit, bool hasWhiteSpaces,
                             bool increaseFont);
  static void AdjustFontSplitRows(engine::TextMesh* toAdjust, bool hasWhiteSpaces);

  // Eight copies shifted by `offset`; nothing when the label already has 8 children.
  static void AddOutline(engine::TextMesh* toAdjust, engine::Color outlineColor, float offset);
  // Four copies scaled around the label; nothing when the label has any child.
  static void AddSingleOutline(engine::TextMesh* toAdjust, engine::Color shadowColor, float offset);
  // One copy at `offset`; nothing when the label has any child.
  static void AddShadow(engine::TextMesh* toAdjust, engine::Color shadowColor,
                        engine::Vector2 offset);
  // Copies the label's text into its effect copies, by name when `otherChildren`.
  static void SetEffectsTexts(engine::TextMesh* toAdjust, bool otherChildren);

  // Index of the occurence-th `match` found from index 1 on (one at 0 never
  // counts); -1 when there are fewer, when occurence < 1 or `match` is empty.
  static int IndexOfOccurence(std::string_view s, std::string_view match, int occurence);
  static std::string ReplaceNextOccurence(std::string_view Source, std::string_view Find,
                                          std::string_view Replace, int n);
  static std::string ReplaceLastOccurrence(std::string_view Source, std::string_view Find,
                                           std::string_view Replace);
};

}  // namespace game::frame
