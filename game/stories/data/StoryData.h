#pragma once
// The records a story file is read into, with their defaults and the clamped
// settings getters.
//
//   std::optional<StoryData> story = StoryLoader::Load("sample_story");
//   if (const StoryNode* n = story->GetStartNode()) Show(n->dialog.text);
//   float speed = story->uiConfig.GetDefaultTypewriterSpeed();  // never below 1
#include <string>
#include <vector>

namespace StoryPlayerModule {

struct StoryDialog {
  std::string speaker;
  std::string text;
};

struct StoryCharacter {
  std::string sprite;
  std::string position;  // "left", "center" or "right", any case; else centre
  float duration = -1;   // > 0: fades out this long after the node's typing
};

struct StoryNode {
  std::string nodeId;
  std::string background;
  float bgZoom = 1;
  float bgZoomDuration = 0;
  float duration = -1;  // negative: waits for a tap after the typing
  bool showDialog = true;
  bool skippable = true;
  float typewriterSpeed = 0;
  std::string bgm;
  std::string narration;
  std::string voice;
  std::vector<StoryCharacter> characters;
  StoryDialog dialog;
  std::string nextNodeId;
};

struct StoryUIConfig {
  int speakerFontSize = 32;
  int dialogFontSize = 28;
  int skipButtonFontSize = 28;
  float dialogPanelHeight = 0.35f;
  float dialogPadding = 40;
  float backgroundFadeDuration = 0.25f;  // the three durations are read as stored
  float characterFadeDuration = 0.25f;
  float characterFadeOutDuration = 0.2f;
  float defaultTypewriterSpeed = 40;
  float typewriterLineSpacing = 1.2f;
  float typewriterCharacterSpacing = 2;
  std::string defaultBgm;
  float bgmFadeDuration = 1;
  float bgmVolume = 1;

  int GetSpeakerFontSize() const { return speakerFontSize <= 0 ? 32 : speakerFontSize; }
  int GetDialogFontSize() const { return dialogFontSize <= 0 ? 28 : dialogFontSize; }
  int GetSkipButtonFontSize() const { return skipButtonFontSize <= 0 ? 28 : skipButtonFontSize; }
  float GetDialogPanelHeight() const;
  float GetDialogPadding() const { return dialogPadding < 0 ? 0 : dialogPadding; }
  float GetDefaultTypewriterSpeed() const {
    return defaultTypewriterSpeed < 1 ? 1 : defaultTypewriterSpeed;
  }
  float GetTypewriterLineSpacing() const {
    return typewriterLineSpacing < 0.5f ? 0.5f : typewriterLineSpacing;
  }
  float GetTypewriterCharacterSpacing() const {
    return typewriterCharacterSpacing < 0 ? 0 : typewriterCharacterSpacing;
  }
  const std::string& GetDefaultBgm() const { return defaultBgm; }
  float GetBgmFadeDuration() const { return bgmFadeDuration < 0.1f ? 0.1f : bgmFadeDuration; }
  float GetBgmVolume() const;
};

struct StoryData {
  std::string startNodeId;
  std::vector<StoryNode> nodes;
  StoryUIConfig uiConfig;

  // The node named by startNodeId (no fallback when it names none), or the
  // first node when startNodeId is empty.
  const StoryNode* GetStartNode() const;
  // The first node in file order with exactly this id; nodes without an id are skipped.
  const StoryNode* FindNodeById(const std::string& nodeId) const;
};

}  // namespace StoryPlayerModule
