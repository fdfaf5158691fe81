/*
 * Turns a story id into a StoryData: Load checks the id, fetches the text from Resources and hands
 * it to Parse, which walks the JSON with one reader per record. Records start with their own
 * defaults, and the JSON overwrites the fields it holds. The readers report a bad value by
 * throwing; Parse catches that, logs it and returns nullopt.
 */
#include "game/stories/data/StoryLoader.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/util/JsonInt.h"

namespace StoryPlayerModule {
namespace {

using nlohmann::json;

// A key that is absent (or null) keeps the constructor's default; a value of
// the wrong type throws, which the loader reports as a parse failure.
template <class T>
void Read(const json& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

// A number outside the int range keeps the default, logged; any other value
// is read as above.
void Read(const json& j, const char* key, int& field) {
  // For int fields this non-template overload is preferred over the template above, so the range
  // check needs no special call.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_number()) {
    it->get_to(field);
    return;
  }
  if (std::optional<int> n = engine::JsonInt(*it)) {
    field = *n;
    return;
  }
  // A dialogFontSize of 3000000000 exceeds the int maximum of 2147483647, so it stays 28 and the
  // story still loads.
  engine::Log::Error(std::string("[StoryLoader] \"") + key + "\" = " + it->dump() +
                     " is out of range; it stays " + std::to_string(field));
}

void ReadDialog(const json& j, StoryDialog& d) {
  if (!j.is_object()) return;
  Read(j, "speaker", d.speaker);
  Read(j, "text", d.text);
}

StoryCharacter ReadCharacter(const json& j) {
  StoryCharacter c;
  // An entry that is not an object still takes its place in the list, as a character with defaults
  // only.
  if (!j.is_object()) return c;
  Read(j, "sprite", c.sprite);
  Read(j, "position", c.position);
  Read(j, "duration", c.duration);
  return c;
}

StoryNode ReadNode(const json& j) {
  StoryNode n;
  // Such a node has no id, so FindNodeById skips it, yet GetStartNode can return it when it is
  // first and startNodeId is empty.
  if (!j.is_object()) return n;
  Read(j, "nodeId", n.nodeId);
  Read(j, "background", n.background);
  Read(j, "bgZoom", n.bgZoom);
  Read(j, "bgZoomDuration", n.bgZoomDuration);
  Read(j, "duration", n.duration);
  Read(j, "showDialog", n.showDialog);
  Read(j, "skippable", n.skippable);
  Read(j, "typewriterSpeed", n.typewriterSpeed);
  Read(j, "bgm", n.bgm);
  Read(j, "narration", n.narration);
  Read(j, "voice", n.voice);
  Read(j, "nextNodeId", n.nextNodeId);
  // Anything but an array is ignored here, whereas a wrong "nodes" in Parse fails the story.
  if (auto it = j.find("characters"); it != j.end() && it->is_array())
    for (const json& c : *it) n.characters.push_back(ReadCharacter(c));
  if (auto it = j.find("dialog"); it != j.end()) ReadDialog(*it, n.dialog);
  return n;
}

void ReadConfig(const json& j, StoryUIConfig& c) {
  if (!j.is_object()) return;
  Read(j, "speakerFontSize", c.speakerFontSize);
  Read(j, "dialogFontSize", c.dialogFontSize);
  Read(j, "skipButtonFontSize", c.skipButtonFontSize);
  Read(j, "dialogPanelHeight", c.dialogPanelHeight);
  Read(j, "dialogPadding", c.dialogPadding);
  Read(j, "backgroundFadeDuration", c.backgroundFadeDuration);
  Read(j, "characterFadeDuration", c.characterFadeDuration);
  Read(j, "characterFadeOutDuration", c.characterFadeOutDuration);
  Read(j, "defaultTypewriterSpeed", c.defaultTypewriterSpeed);
  Read(j, "typewriterLineSpacing", c.typewriterLineSpacing);
  Read(j, "typewriterCharacterSpacing", c.typewriterCharacterSpacing);
  Read(j, "defaultBgm", c.defaultBgm);
  Read(j, "bgmFadeDuration", c.bgmFadeDuration);
  Read(j, "bgmVolume", c.bgmVolume);
}

}  // namespace

bool StoryLoader::IsValidStoryId(const std::string& storyId) {
  if (storyId.empty()) return false;
  // The unsigned type matters: isalnum is undefined for negative values, which bytes above 127
  // could become as plain char. A dot, slash or space is refused.
  for (unsigned char ch : storyId)
    if (!std::isalnum(ch) && ch != '_' && ch != '-') return false;
  return true;
}

std::optional<StoryData> StoryLoader::Load(const std::string& storyId) {
  if (storyId.empty()) {
    engine::Log::Error("[StoryLoader] storyId is null or empty");
    return std::nullopt;
  }
  const std::string name = "Stories/" + storyId;
  // An id that is not a plain name never becomes a path.
  std::optional<std::string> text;
  if (IsValidStoryId(storyId)) {
    // For "sample_story" this tries "Stories/sample_story" first, then
    // "Stories/sample_story.json".
    text = engine::Resources::LoadText(name);
    if (!text) text = engine::Resources::LoadText(name + ".json");
  }
  // A refused id ends here too, with the same message as a missing file.
  if (!text) {
    engine::Log::Error("[StoryLoader] Cannot find story JSON at Resources/" + name + ".json");
    return std::nullopt;
  }
  return Parse(*text, storyId);
}

std::optional<StoryData> StoryLoader::Parse(const std::string& text, const std::string& storyId) {
  // One field of the wrong type anywhere drops the whole story, including the nodes already read.
  try {
    json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the story is not a JSON object");
    StoryData data;
    Read(root, "startNodeId", data.startNodeId);
    // Absent or null "nodes" is no error: the story loads with an empty list, and GetStartNode
    // then returns null.
    if (auto it = root.find("nodes"); it != root.end() && !it->is_null()) {
      if (!it->is_array()) throw std::runtime_error("\"nodes\" is not an array");
      for (const json& n : *it) data.nodes.push_back(ReadNode(n));
    }
    if (auto it = root.find("uiConfig"); it != root.end()) ReadConfig(*it, data.uiConfig);
    return data;
  } catch (const std::exception& e) {
    engine::Log::Error("[StoryLoader] Failed to parse JSON for story '" + storyId +
                       "': " + e.what());
    return std::nullopt;
  }
}

}  // namespace StoryPlayerModule
