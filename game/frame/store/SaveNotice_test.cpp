// A full disk while the child plays: the notice shows in the chosen
// language, the save is tried again on real time, and once space returns
// everything kept in memory is written and the notice goes.
#include "game/frame/store/SaveNotice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/frame/testing/StoreFixture.h"
#include "game/frame/text/LanguageManager.h"

namespace game::frame {
namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;

class SaveNoticeTest : public testing::StoreFixture {
 protected:
  ~SaveNoticeTest() override {
    KeyValueStore::SetFaultHook({});
    LanguageManager::chosenLanguage = "_en";
  }
  static std::string Shown() {
    auto* text = engine::GameObject::Find("__SaveNotice/SaveNoticeCanvas/Notice/Text");
    return text && text->activeInHierarchy() ? text->GetComponent<engine::ui::Text>()->text() : "";
  }
};

TEST_F(SaveNoticeTest, AFullDiskShowsTheNoticeAndTheProgressIsWrittenOnceSpaceReturns) {
  Launch();
  bool full = true;
  int commits = 0;
  KeyValueStore::SetFaultHook([&](KeyValueStore::FaultPoint p) {
    if (p != KeyValueStore::FaultPoint::Commit) return SQLITE_OK;
    ++commits;
    return full ? SQLITE_FULL : SQLITE_OK;
  });
  PlayerPrefs::SetString("AllLevels", "1#3#0_2#0#0");
  EXPECT_FALSE(PlayerPrefs::Save());
  h_.Step();
  EXPECT_EQ(Shown(), SaveNotice::kTextEnglish);
  LanguageManager::chosenLanguage = "_ch";
  h_.Step();
  EXPECT_EQ(Shown(), SaveNotice::kTextChinese);

  const int tried = commits;
  h_.RunFor(SaveNotice::kRetrySeconds + 0.5);
  EXPECT_GT(commits, tried) << "tried again on its own";
  EXPECT_EQ(Shown(), SaveNotice::kTextChinese) << "still full";
  EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), "1#3#0_2#0#0") << "kept in memory";

  full = false;
  h_.RunFor(SaveNotice::kRetrySeconds + 0.5);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(PlayerPrefs::Store().hasUnsavedChanges());
  KeyValueStore::SetFaultHook({});
  EXPECT_EQ(KeyValueStore(data_.path()).GetString("AllLevels"), "1#3#0_2#0#0");
}

// A folder that cannot be written: what was earned shows, consent is not
// asked again, and nothing is moved aside.
TEST_F(SaveNoticeTest, AReadOnlyFolderStillShowsWhatWasEarned) {
  PlayerPrefs::SetString("AllLevels", StoreFixture::Levels({3, 2}));
  PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  PlayerPrefs::Save();
  Reopen();
  KeyValueStore::SetFaultHook([](KeyValueStore::FaultPoint p) {
    return p == KeyValueStore::FaultPoint::OpenWritable ? SQLITE_READONLY : SQLITE_OK;
  });
  Launch();
  EXPECT_TRUE(PlayerPrefs::Store().isReadOnly());
  EXPECT_EQ(StagesParser::allLevels[0], "1#3#300");
  EXPECT_EQ(StagesParser::allLevels[1], "2#2#200");
  EXPECT_TRUE(PrivacyConsentManager::HasConsent()) << "consent is not asked again";
  for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
}

// The disk fills during play and stays full to the quit: the reserve made
// at start gives the last save its room, and the next start finds the result.
TEST_F(SaveNoticeTest, AResultSavedOnAFullDiskAtQuitIsThereOnTheNextStart) {
  Launch();
  const auto reserve = data_.path() / KeyValueStore::ReserveName;
  KeyValueStore::SetFaultHook([reserve](KeyValueStore::FaultPoint p) {
    return p == KeyValueStore::FaultPoint::Commit && std::filesystem::exists(reserve)
               ? SQLITE_FULL
               : SQLITE_OK;
  });
  PlayerPrefs::SetString("AllLevels", StoreFixture::Levels({3}));
  EXPECT_FALSE(PlayerPrefs::Save());
  h_.Step();
  EXPECT_EQ(Shown(), SaveNotice::kTextEnglish);
  Reopen();  // the quit
  KeyValueStore::SetFaultHook({});
  EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), StoreFixture::Levels({3}));
}

// A store found damaged past salvage at start comes back from its last good
// copy: what was earned shows, and consent given once is not asked again.
TEST_F(SaveNoticeTest, ADamagedStoreComesBackFromItsCopyWithoutAskingConsentAgain) {
  PlayerPrefs::SetString("AllLevels", StoreFixture::Levels({3, 2}));
  PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  PlayerPrefs::Save();
  Reopen();
  std::ofstream(data_.path() / KeyValueStore::FileName, std::ios::binary | std::ios::trunc)
      << "scribbled";
  engine::Log::SetStderrEnabled(false);
  Launch();
  EXPECT_TRUE(PlayerPrefs::Store().repairedAtOpen());
  EXPECT_EQ(StagesParser::allLevels[1], "2#2#200");
  EXPECT_TRUE(PrivacyConsentManager::HasConsent()) << "consent is not asked again";
}

}  // namespace
}  // namespace game::frame
