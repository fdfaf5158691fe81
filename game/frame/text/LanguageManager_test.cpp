/*
 * Checks how LanguageManager fills its static text fields from per-language XML files and how it
 * breaks and scales labels to fit a box. LanguageTest builds a temporary content folder, writes
 * language files into it, sets chosenLanguage and calls RefreshTexts, or launches a scene so that
 * start-up reads the stored choice. LanguageFitTest measures TextMesh bounds against a collider
 * before and after fitting. The chosen language and the texts are process-wide, so each test that
 * depends on them has to set or restore them first.
 */
#include "game/frame/text/LanguageManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

namespace game::frame {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// A content folder of its own: the game's English file plus what a test writes.
class LanguageTest : public ::testing::Test {
 protected:
  LanguageTest() {
    EnglishAgain();  // whatever an earlier test chose
    // The snapshot has to follow EnglishAgain, otherwise it would record texts that an earlier
    // test loaded.
    for (const auto& t : LanguageManager::Texts()) english_[t.position] = *t.field;
    engine::Settings::Set("dataDir", (dir_ / "data").string());
    // copy_file does not create parent folders, so the folder has to exist first.
    fs::create_directories(TextsFolder());
    fs::copy_file(fs::path(GAME_SOURCE_DIR) / "content/xmls/inGameText/Language_en.xml",
                  TextsFolder() / "Language_en.xml");
    engine::Resources::SetContentDir(dir_ / "content");
  }
  // The body runs before the members are destroyed, so the preferences close while dataDir is
  // still set and the temporary folder still exists.
  ~LanguageTest() override {
    EnglishAgain();  // for the tests that follow in this process
    engine::Resources::SetContentDir({});
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }

  static void EnglishAgain() {
    LanguageManager::chosenLanguage = "_en";
    for (const auto& t : LanguageManager::Texts()) *t.field = std::string(t.english);
  }
  fs::path TextsFolder() const { return dir_ / "content/xmls/inGameText"; }
  // A file whose element at position p reads "<prefix><p>".
  void WriteTexts(const std::string& suffix, int elements, const std::string& prefix) {
    // The stream closes when the function returns, so the file is complete before a test calls
    // RefreshTexts.
    std::ofstream out(TextsFolder() / ("Language" + suffix + ".xml"));
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Texts>\n";
    for (int p = 0; p < elements; ++p)
      out << "  <T" << p << ">" << prefix << p << "</T" << p << ">\n";
    out << "</Texts>\n";
  }
  void StartManager() {
    h_.RegisterScene("Start", 0, [](engine::Scene&) {
      engine::GameObject::Create("Managers")->AddComponent<LanguageManager>();
    });
    h_.Launch();
  }

  // Members are destroyed in reverse order, so the harness goes before the folder it may still
  // read from.
  engine::testing::TempFolder dir_;
  engine::testing::Harness h_;
  std::map<int, std::string> english_;
};

TEST_F(LanguageTest, TheEnglishFileSaysWhatTheDefaultsSay) {
  LanguageManager::RefreshTexts();
  // The 84 elements are the 82 texts plus positions 81 and 82, which no text uses.
  EXPECT_TRUE(h_.LogContains("Ukupno ima 84 xml elemenata"));
  for (const auto& t : LanguageManager::Texts())
    EXPECT_EQ(*t.field, english_[t.position]) << t.position;
  EXPECT_EQ(LanguageManager::TutorialTapJump,
            "1-TAP anywhere to JUMP\n2-TAP and HOLD to JUMP HIGHER");
  EXPECT_EQ(LanguageManager::FrozenIsland, "Frozen Island");
  EXPECT_FALSE(h_.LogContains("[LanguageManager]", engine::LogLevel::Warning));
}

TEST_F(LanguageTest, TextsAreTakenByPositionSkipping81And82) {
  WriteTexts("_ru", 84, "ru");
  LanguageManager::chosenLanguage = "_ru";
  LanguageManager::RefreshTexts();
  // Positions 0 to 80 give 81 texts, and position 83 gives the last one.
  ASSERT_EQ(LanguageManager::Texts().size(), 82u);
  for (const auto& t : LanguageManager::Texts()) {
    EXPECT_EQ(*t.field, "ru" + std::to_string(t.position));
    // The check above ties each field to its own position, so these two fail only if an entry
    // claims position 81 or 82.
    EXPECT_NE(*t.field, "ru81");
    EXPECT_NE(*t.field, "ru82");
  }
  EXPECT_EQ(LanguageManager::Collect, "ru0");
  EXPECT_EQ(LanguageManager::LoadingTip3, "ru80");
  EXPECT_EQ(LanguageManager::FrozenIsland, "ru83");
}

TEST_F(LanguageTest, StartUpLoadsEnglishThenTakesTheStoredLanguage) {
  WriteTexts("_ru", 84, "ru");
  PlayerPrefs::SetString("choosenLanguage", "_ru");
  PlayerPrefs::Save();
  StartManager();
  EXPECT_EQ(LanguageManager::chosenLanguage, "_ru");
  EXPECT_EQ(LanguageManager::Play, "Play");  // the hub reloads once it applies the language
  EXPECT_TRUE(h_.LogContains("Chosen Languafe iz Language Mangaer: _ru"));
  // Start-up changes only the choice; the Russian texts arrive with this explicit refresh.
  LanguageManager::RefreshTexts();
  EXPECT_EQ(LanguageManager::Play, "ru69");
}

TEST_F(LanguageTest, AStoredSuffixOutsideThePickersFallsBackToEnglish) {
  // "_EN" differs from a known suffix only in case, so the match has to be case-sensitive.
  for (std::string stored : {"../../settings", "_xx", "", "_EN"}) {
    SCOPED_TRACE(stored);
    // Without clearing, a warning from the previous round could satisfy the check below.
    engine::Log::Clear();
    // Starting from a language other than English proves that the fallback really assigns "_en".
    LanguageManager::chosenLanguage = "_de";
    PlayerPrefs::SetString("choosenLanguage", stored);
    PlayerPrefs::Save();
    // A harness for each round gives every stored value its own start-up.
    engine::testing::Harness h;
    h.RegisterScene("Start", 0, [](engine::Scene&) {
      engine::GameObject::Create("Managers")->AddComponent<LanguageManager>();
    });
    h.Launch();
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    EXPECT_TRUE(h.LogContains("unknown stored language", engine::LogLevel::Warning));
  }
  LanguageManager::chosenLanguage = "../settings";  // set in code: still only English is read
  LanguageManager::RefreshTexts();
  EXPECT_EQ(LanguageManager::Collect, "Collect");
  EXPECT_TRUE(engine::Log::Contains("reading the _en texts", engine::LogLevel::Warning));
}

TEST_F(LanguageTest, MissingOrShortFilesKeepEnglishForWhatTheyLack) {
  WriteTexts("_es", 10, "es");
  LanguageManager::chosenLanguage = "_es";
  LanguageManager::RefreshTexts();
  EXPECT_EQ(LanguageManager::Collect, "es0");
  // Ten elements cover positions 0 to 9, so this is the last text the file supplies.
  EXPECT_EQ(LanguageManager::ResetTutorials, "es9");
  EXPECT_EQ(LanguageManager::LogOut, "Log Out");
  EXPECT_EQ(LanguageManager::FrozenIsland, "Frozen Island");
  // 82 texts less the 10 supplied leaves 72.
  EXPECT_TRUE(h_.LogContains("have 10 elements; 72 texts stay English", engine::LogLevel::Warning));

  // A later language without a file does not keep the Spanish ones.
  LanguageManager::chosenLanguage = "_de";
  LanguageManager::RefreshTexts();
  EXPECT_EQ(LanguageManager::Collect, "Collect");
  EXPECT_TRUE(h_.LogContains("no interface texts for _de", engine::LogLevel::Warning));

  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // refresh. Its root is never closed, and the complete T0 inside must not be applied either.
  std::ofstream(TextsFolder() / "Language_fr.xml") << "<Texts><T0>fr0</T0>";
  LanguageManager::chosenLanguage = "_fr";
  LanguageManager::RefreshTexts();
  EXPECT_EQ(LanguageManager::Collect, "Collect");
  EXPECT_TRUE(h_.LogContains("do not parse", engine::LogLevel::Warning));
}

TEST_F(LanguageTest, DeeplyNestedTextsAreRefusedAndEnglishStays) {
  std::string deep = "<Texts><T0>es0</T0>";
  // These tags are never closed, so this text fails as malformed, unlike the balanced one below.
  for (int i = 0; i < 75000; ++i) deep += "<a>";
  LanguageManager::ApplyTexts(&deep, "_es");
  EXPECT_EQ(LanguageManager::Collect, "Collect");
  EXPECT_TRUE(h_.LogContains("do not parse", engine::LogLevel::Warning));

  // Well-formed but too deep: refused by its depth, naming the file.
  std::string nested = "<Texts><T0>es0</T0>";
  // T0 is already closed, so the deepest element sits 101 levels down, counting Texts, against a
  // limit of 64.
  for (int i = 0; i < 100; ++i) nested += "<a>";
  for (int i = 0; i < 100; ++i) nested += "</a>";
  nested += "</Texts>";
  LanguageManager::ApplyTexts(&nested, "_es");
  EXPECT_EQ(LanguageManager::Collect, "Collect");
  EXPECT_TRUE(h_.LogContains("Language_es: XML nested deeper than 64", engine::LogLevel::Error));
}

struct RowsCase {
  const char* language;
  std::string text;
  int limit;
  std::string expected;
};

// Split rows keep a trailing space after each word, and a text as long as the limit is already
// split: "Tap" at 3 becomes "Tap ". For "_ch" and "_jp" a row holds one character fewer than the
// limit, so 12 characters at 5 give three rows of 4. The limit counts characters, not bytes: "你好"
// takes 6 bytes in UTF-8 yet stays whole at 5.
TEST(LanguageManagerRows, SplitTextIntoRows) {
  const RowsCase cases[] = {
      {"_en", "Tap and hold to glide", 30, "Tap and hold to glide"},
      {"_en", "Tap and hold to glide", 10, "Tap and \nhold to \nglide "},
      {"_en", "Tap and\nhold to glide", 30, "Tap and hold to glide"},  // breaks become spaces
      {"_en", "Go unbelievably far", 8, "Go \nunbelievably \nfar "},   // a long word alone
      {"_en", "Tap", 3, "Tap "},
      {"_ch", "一二三四五六七八九十百千", 5, "一二三四\n五六七八\n九十百千"},
      {"_jp", "あいうえおか", 4, "あいう\nえおか"},
      {"_ru", "一二三四五六", 5, "一二三四五六 "},  // other languages split at spaces only
      {"_ch", "你好", 5, "你好"},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.limit) + " / " + c.language);
    LanguageManager::chosenLanguage = c.language;
    EXPECT_EQ(LanguageManager::SplitTextIntoRows(c.text, c.limit), c.expected);
  }
  // The loop leaves chosenLanguage at "_ch", so later tests that split rows choose their own.
  EXPECT_EQ(LanguageManager::SplitInHalf("Keep Playing"), "Keep Playing");
}

class LanguageFitTest : public ::testing::Test {
 protected:
  // A label whose box is width x height; a default label's letter is 0.65 x 1.56.
  engine::TextMesh* Label(const std::string& text, float width, float height) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* label = go->AddComponent<engine::TextMesh>();
    label->text = text;
    label->anchor = engine::TextAnchor::MiddleCenter;
    // The collider on the label's own object is the box that AdjustFontSize fits to.
    go->AddComponent<engine::BoxCollider2D>()->SetSize({width, height});
    return label;
  }
  engine::Vector2 Size(engine::TextMesh* label) {
    return {label->bounds().size.x, label->bounds().size.y};
  }
  engine::testing::Harness h_;
};

TEST_F(LanguageFitTest, WithoutRowSplitOnlyATextOverflowingBothWaysShrinks) {
  h_.Launch();
  // At 0.65 a letter the 15 characters are about 9.75 wide against 4, but 1.56 high against 10, so
  // the size stays.
  engine::TextMesh* wide = Label("Level Completed", 4, 10);  // wider, not taller
  LanguageManager::AdjustFontSize(wide, false);
  EXPECT_EQ(wide->characterSize, 1);

  engine::TextMesh* big = Label("Level Completed", 4, 1);
  LanguageManager::AdjustFontSize(big, false);
  EXPECT_LT(big->characterSize, 1);
  // Fitting one way is enough: the height fits at a size near 0.64, where the width can still
  // exceed 4.
  EXPECT_FALSE(Size(big).x > 4 && Size(big).y > 1);

  engine::TextMesh* small = Label("Ok", 10, 10);
  LanguageManager::AdjustFontSize(small, false);
  EXPECT_GT(small->characterSize, 1);
  EXPECT_LE(Size(small).x, 10);
  EXPECT_LE(Size(small).y, 10);
}

TEST_F(LanguageFitTest, RowSplitBreaksIntoRowsThatFitTheBox) {
  h_.Launch();
  LanguageManager::chosenLanguage = "_en";
  engine::TextMesh* label = Label("Tap and hold to glide", 5, 6);
  LanguageManager::AdjustFontSize(label, true);
  // At the default size "Tap and" is 4.55 wide and "Tap and hold" 7.8, so the row breaks after
  // "and". Three rows are 4.68 high, within 6. Unlike SplitTextIntoRows, no row ends in a space.
  EXPECT_EQ(label->text, "Tap and\nhold to\nglide");
  EXPECT_LE(Size(label).x, 5);
  EXPECT_LE(Size(label).y, 6);
  EXPECT_TRUE(h_.LogContains("enddd"));
  // This reads the newest log entry, so nothing may log between the fit and this check.
  EXPECT_EQ(engine::Log::Recent().back().text, "False###False###False");

  LanguageManager::chosenLanguage = "_ch";
  engine::TextMesh* chinese = Label("你好世界", 2.2f, 10);
  LanguageManager::AdjustFontSize(chinese, true);
  // Chinese rows break between characters, and the fit must not leave a space behind.
  EXPECT_EQ(chinese->text.find(' '), std::string::npos);
  EXPECT_LE(Size(chinese).x, 2.2f);
  EXPECT_EQ(engine::Log::Recent().back().text, "False###False###False");
}

TEST_F(LanguageFitTest, LabelsWithoutABoxAreLeftAlone) {
  h_.Launch();
  auto* label = engine::GameObject::Create("Plain")->AddComponent<engine::TextMesh>();
  label->text = "Tap and hold to glide";
  LanguageManager::AdjustFontSize(label, true);
  EXPECT_EQ(label->text, "Tap and hold to glide");
  EXPECT_EQ(label->characterSize, 1);
  // A null label has to be accepted; returning without a crash is the whole check.
  LanguageManager::AdjustFontSize(nullptr, true);
}

TEST_F(LanguageFitTest, StepwiseFitEndsWithTheSameRows) {
  h_.Launch();
  LanguageManager::chosenLanguage = "_en";
  engine::TextMesh* label = Label("Tap and hold to glide", 5, 6);
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::TextMesh>();
  bool done = false;
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies
  // parameters into its frame while captures would die with the temporary lambda. The flag points
  // at a local that outlives the wait below.
  runner->StartRoutine([](engine::Ref<engine::TextMesh> l, bool* flag) -> engine::Routine {
    co_await LanguageManager::helpfunk(l);
    *flag = true;
  }(label, &done));
  // The fit has to spread over later frames rather than finish inside StartRoutine.
  EXPECT_FALSE(done);
  // ASSERT stops here on a timeout, so the rows are not compared while the fit is half done.
  ASSERT_TRUE(h_.RunUntil([&] { return done; }, 10));
  EXPECT_EQ(label->text, "Tap and\nhold to\nglide");
}

}  // namespace
}  // namespace game::frame
