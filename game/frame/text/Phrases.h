#pragma once
// The child-facing texts that the content writes in one language (lesson
// titles and guide lines, map, level and card names, captions of the
// screens made in code), with their other language, from
// "xmls/inGameText/Phrases". A text is found by either of its forms, so the
// content keeps its own words and every screen asks for the chosen language:
//
//   label->text = Phrases::Say("谁跑得更快？");     // "Who runs faster?" in English
//   std::string voice = Phrases::VoiceOf("谁跑得更快？");  // its spoken clip, or ""
//
// "A：B" (a map name before an activity) is said part by part. A text the
// table lacks is said as written.
#include <string>
#include <string_view>

namespace game::frame {

class Phrases {
 public:
  static constexpr std::string_view kPhrasesPath = "xmls/inGameText/Phrases";
  static constexpr std::string_view kVoiceFolder = "MathGame/Audio/Guide/";

  // True for the suffixes whose texts are Chinese.
  static bool IsChinese(std::string_view language);
  // `text` in the chosen language (LanguageManager::chosenLanguage).
  static std::string Say(std::string_view text);
  static std::string Say(std::string_view text, std::string_view language);
  // The resource path of the spoken form of `text` in the chosen language:
  // kVoiceFolder + voice (English) or kVoiceFolder + "zh/" + voice; empty
  // when the table gives it no voice.
  static std::string VoiceOf(std::string_view text);
  static std::string VoiceOf(std::string_view text, std::string_view language);
  // Forgets the loaded table (tests that swap the content folder).
  static void Reload();
};

}  // namespace game::frame
