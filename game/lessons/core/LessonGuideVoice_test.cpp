// Every lesson's guide line is spoken when its level starts, in the chosen
// language, and shown in that language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/Phrases.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/LessonSceneFixture.h"

namespace MathGame::Core {
namespace {

using game::frame::LanguageManager;
using game::frame::Phrases;

// Checks for the clip's file on disk without loading it; a path that resolves to no file counts as
// absent.
bool ClipExists(const std::string& path) {
  auto file = engine::Resources::FileFor(path, ".audio.json");
  return file && std::filesystem::exists(*file);
}

// Works on the raw JSON and takes the first pair with the key; a missing list or key gives an
// empty text.
std::string Param(const nlohmann::json& level, const char* key) {
  for (const auto& p : level.value("paramsString", nlohmann::json::array()))
    if (p.value("key", "") == key) return p.value("value", "");
  return "";
}

// The riddles of the duck puzzle are read, not spoken: that game plays no guide.
TEST(LessonGuideVoice, EveryGuideLineOfEveryLessonHasItsOwnVoiceInBothLanguages) {
  int lines = 0;
  for (const auto& lesson : engine::Resources::LoadAllText("Configs/lessons")) {
    const auto json = nlohmann::json::parse(lesson.text);
    for (const auto& level : json.at("levels")) {
      const std::string text = Param(level, "guideText"), voice = Param(level, "guideAudio");
      if (text.empty()) continue;
      SCOPED_TRACE(lesson.name + " " + level.value("levelId", ""));
      ++lines;
      // The expected clip is derived from the line itself, so changing a guide text without its
      // audio entry fails here.
      EXPECT_EQ(voice, Phrases::VoiceOf(text, "_en")) << "the voice says another line";
      EXPECT_TRUE(ClipExists(Phrases::VoiceOf(text, "_en")));
      EXPECT_TRUE(ClipExists(Phrases::VoiceOf(text, "_ch")));
      EXPECT_NE(Phrases::Say(text, "_en"), Phrases::Say(text, "_ch")) << "no English line";
    }
  }
  // Without a minimum the test would pass on an empty or missing folder, where the loop checks
  // nothing.
  EXPECT_GT(lines, 500);
}

// The dot lessons name the Mandarin numbers in their files; the child hears
// the numbers of the language they chose all the same.
TEST(LessonGuideVoice, SpokenNumbersFollowTheChosenLanguageWhateverTheLessonNames) {
  int prefixes = 0;
  for (const auto& lesson : engine::Resources::LoadAllText("Configs/lessons")) {
    const auto json = nlohmann::json::parse(lesson.text);
    for (const auto& level : json.at("levels")) {
      const std::string prefix = Param(level, "readNumberPrefix");
      if (prefix.empty()) continue;
      SCOPED_TRACE(lesson.name + " " + level.value("levelId", "") + " " + prefix);
      ++prefixes;
      for (int n : {1, 5, 10}) {
        // Both calls below get the same path, so a different result can come only from the chosen
        // language.
        LanguageManager::chosenLanguage = "_en";
        const std::string english = AudioFeedback::InLanguage(prefix + std::to_string(n));
        LanguageManager::chosenLanguage = "_ch";
        const std::string chinese = AudioFeedback::InLanguage(prefix + std::to_string(n));
        EXPECT_EQ(english.find("/zh/"), std::string::npos) << english;
        EXPECT_NE(chinese.find("/zh/"), std::string::npos) << chinese;
        EXPECT_TRUE(ClipExists(english));
        EXPECT_TRUE(ClipExists(chinese));
      }
    }
  }
  // The setting is static, and the loop leaves it at `_ch`, which later tests would inherit.
  LanguageManager::chosenLanguage = "_en";
  EXPECT_GT(prefixes, 30);
}

// A lesson's file name without extension, paired with the language suffix to play it in.
struct Case {
  const char* lesson;
  const char* language;
};

class GuideAtLevelStart : public ::testing::TestWithParam<Case> {
 protected:
  // Done in the destructor so that the language is restored even when an ASSERT leaves the test
  // body early.
  ~GuideAtLevelStart() override { LanguageManager::chosenLanguage = "_en"; }
};

TEST_P(GuideAtLevelStart, TheFirstLevelSpeaksAndShowsItsGuideLine) {
  // Has to come before the lesson is entered, because the guide is spoken and shown as the level
  // starts.
  LanguageManager::chosenLanguage = GetParam().language;
  LessonSceneFixture world;
  world.Launch();
  world.EnterLesson(GetParam().lesson);
  world.h->Step(3);
  const auto lesson =
      engine::Resources::LoadJson(std::string("Configs/lessons/") + GetParam().lesson);
  ASSERT_TRUE(lesson);
  const auto& level = lesson->at("levels").at(0);
  const std::string text = Param(level, "guideText");
  const std::string voice = AudioFeedback::InLanguage(Param(level, "guideAudio"));
  // Two routes must meet: the path named in the lesson, moved to the chosen language, and the clip
  // derived from the text.
  EXPECT_EQ(voice, Phrases::VoiceOf(text));
  // Plays are compared by clip name without folders. With no slash, `rfind` gives npos, and adding
  // 1 wraps to 0, which keeps the whole text.
  const std::string clip = voice.substr(voice.rfind('/') + 1);
  int spoken = 0;
  // Adds 1 when both the clip and the source match, so the same clip played by another object is
  // not counted.
  for (const auto& play : engine::AudioListener::plays())
    spoken += play.clip == clip && play.source == "MathGame_Audio";
  // Exactly one: 0 means a silent start, 2 a line spoken twice.
  EXPECT_EQ(spoken, 1) << voice;

  // Stays empty when no label is named GuideText, which the comparison with the expected line then
  // reveals.
  std::string shown;
  for (auto* label : engine::FindObjectsOfType<engine::ui::Text>(false))
    if (label->gameObject()->name() == "GuideText") shown = label->text();
  EXPECT_EQ(shown, Phrases::Say(text));
}

// One lesson of each game that speaks, in both languages.
INSTANTIATE_TEST_SUITE_P(
    Games, GuideAtLevelStart,
    ::testing::Values(Case{"lesson_02_count", "_en"}, Case{"lesson_02_count", "_ch"},
                      Case{"lesson_04_faster", "_en"}, Case{"lesson_05_slower", "_ch"},
                      Case{"lesson_07_heavier", "_ch"}, Case{"lesson_08_lighter", "_en"},
                      Case{"lesson_10_classify", "_en"}, Case{"lesson_10_classify", "_ch"},
                      Case{"lesson_13_longer_shorter", "_ch"},
                      Case{"lesson_14_bigger_smaller", "_en"},
                      Case{"lesson_15_numbers_1to5", "_ch"}, Case{"lesson_18_dot_click", "_en"},
                      Case{"lesson_18_dot_click", "_ch"}),
    [](const auto& info) {
      // GoogleTest needs unique names here. Dropping the seven characters of `lesson_` turns
      // `lesson_02_count` with `_en` into `02_count_en`; the suffix separates the two runs of one
      // lesson.
      return std::string(info.param.lesson).substr(7) + std::string(info.param.language);
    });

}  // namespace
}  // namespace MathGame::Core
