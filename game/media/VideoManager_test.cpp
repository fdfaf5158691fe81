// The video screen on the headless player: the circular play list, rewind
// putting the rate back, seeking in milliseconds, the controls, the event
// logs and the time format.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Text.h"
#include "engine/video/HeadlessVideo.h"
#include "game/frame/text/LanguageManager.h"
#include "game/media/MediaScenes.h"
#include "game/media/VideoManager.h"

namespace game::media {
namespace {

// The least MP4 the model reads: a movie header with its length.
void WriteMp4(const std::filesystem::path& file, std::uint32_t ms) {
  // An MP4 box opens with its size in four bytes, high byte first, then its four-letter type.
  std::vector<unsigned char> box = {0, 0, 0, 108, 'm', 'v', 'h', 'd', 0, 0, 0, 0};
  box.insert(box.end(), 8, 0);         // creation and change times
  // At 1000 units a second the length is plain milliseconds. Each number goes out high byte first:
  // 60000 becomes 0, 0, 234, 96.
  for (std::uint32_t v : {1000u, ms})  // time scale, length
    for (int shift : {24, 16, 8, 0}) box.push_back(static_cast<unsigned char>(v >> shift));
  // 28 bytes are written by now (12 + 8 + 8); zeros fill the box up to the 108 its size field
  // states.
  box.resize(108, 0);
  std::vector<unsigned char> moov = {0, 0, 0, 116, 'm', 'o', 'o', 'v'};
  moov.insert(moov.end(), box.begin(), box.end());
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(moov.data()), static_cast<std::streamsize>(moov.size()));
}

// Loads the real scene over three generated files of 60, 120 and 3 seconds, so the tests also
// cover the bindings made by BuildVideoScene.
class VideoManagerTest : public ::testing::Test {
 protected:
  VideoManagerTest() {
    engine::Resources::SetContentDir(content.path());
    WriteMp4(content.path() / "Media/One.mp4", 60000);
    WriteMp4(content.path() / "Media/Two.mp4", 120000);
    WriteMp4(content.path() / "Media/Three.mp4", 3000);
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    Register();
    h.Launch();
    h.LoadScene("VideoScreen");
    h.Step();
    m = engine::Query::FirstComponent<VideoManager>();
  }
  // The content folder is static state, so it is reset for later tests; this body runs before the
  // folder itself is destroyed.
  ~VideoManagerTest() override { engine::Resources::SetContentDir({}); }

  engine::VideoPlayer& Player() { return *m->m_MediaPlayer; }
  std::string File() {
    return std::filesystem::path(engine::HeadlessVideo::Of(Player())->file()).filename().string();
  }

  // Declared before h so that it is destroyed after it: the files outlive the scene that uses
  // them.
  engine::testing::TempFolder content;
  engine::testing::Harness h;
  VideoManager* m = nullptr;
};

TEST_F(VideoManagerTest, TheSceneOpensTheFirstFileWithoutPlayingIt) {
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(File(), "One.mp4");
  EXPECT_FALSE(Player().IsPlaying());
  EXPECT_EQ(m->GetMovieAllTime(), 60000.f);
}

// From index 0, four steps forward give 1, 2, 0, 1; four back from there give 0, 2, 1, 0, so both
// ends wrap.
TEST_F(VideoManagerTest, NextAndPreviousWalkThePlayListInACircle) {
  std::vector<std::string> opened;
  for (int i = 0; i < 4; ++i) {
    m->OnNextButtonClick();
    opened.push_back(File());
    EXPECT_TRUE(Player().IsPlaying());
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"Two.mp4", "Three.mp4", "One.mp4", "Two.mp4"}));
  opened.clear();
  for (int i = 0; i < 4; ++i) {
    m->OnUpButtonClick();
    opened.push_back(File());
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"One.mp4", "Three.mp4", "Two.mp4", "One.mp4"}));
  // With an empty list there is nothing to step to, and the open video stays.
  m->videoFiles.clear();
  m->OnNextButtonClick();
  EXPECT_EQ(File(), "One.mp4");
}

TEST_F(VideoManagerTest, RewindAtDoubleSpeedReturnsToTheStartAtNormalSpeed) {
  m->PlayMovie();
  // SetValue notifies, so entry 5 reaches the player through the listener; one second of game time
  // at 2x is then 2000 ms of video.
  m->rateDropdown->SetValue(5);
  EXPECT_EQ(Player().playbackRate(), 2.f);
  h.RunFor(1.0);
  EXPECT_NEAR(m->GetMovieCurrentTime(), 2000, 40);
  m->RewindMovie();
  EXPECT_EQ(m->GetMovieCurrentTime(), 0.f);
  EXPECT_TRUE(Player().IsPlaying());
  EXPECT_EQ(m->rateDropdown->value(), 2);
  EXPECT_EQ(Player().playbackRate(), 1.f);
  // Six rates give indices 0 to 5; the first one past each end must leave the rate alone.
  m->RateDropdownValueChange(6);  // not an entry
  m->RateDropdownValueChange(-1);
  EXPECT_EQ(Player().playbackRate(), 1.f);
}

TEST_F(VideoManagerTest, TheTimeSliderSeeksByAFractionOfTheLengthInMilliseconds) {
  m->TimeSliderValueChange(0.25f);
  EXPECT_EQ(m->GetMovieCurrentTime(), 15000.f);
  // The fraction is of the open file's length: 0.25 of 60000 was 15000, 0.5 of 120000 is 60000.
  m->OnNextButtonClick();  // 120 s
  m->SeekMoviePos(0.5f);
  EXPECT_EQ(m->GetMovieCurrentTime(), 60000.f);
  // The label follows in Update, so a frame has to pass before it shows the new position.
  h.Step();
  EXPECT_EQ(m->timeText->text(), "01:00 / 02:00");
}

TEST_F(VideoManagerTest, VolumeMuteAndLoopReachThePlayer) {
  m->volumeSlider->SetValue(0.3f);
  m->isMuteToggle->SetIsOn(true);
  m->isLoopToggle->SetIsOn(true);
  auto* model = engine::HeadlessVideo::Of(Player());
  EXPECT_FLOAT_EQ(model->volume(), 0.3f);
  EXPECT_TRUE(model->muted());
  EXPECT_TRUE(model->looping());
}

TEST_F(VideoManagerTest, StartAndEndOfPlayAreLoggedAndTheNextVideoFollowsOnRequest) {
  m->OnNextButtonClick();
  m->OnNextButtonClick();  // Three.mp4, 3 s
  h.Step();
  EXPECT_TRUE(h.LogContains("视频开始播放!"));
  // Three.mp4 is still running, so this must do nothing; after 3.2 s the 3 s file has ended and
  // the same call wraps to One.mp4.
  m->AutoPlayNext();
  EXPECT_EQ(File(), "Three.mp4");  // not finished yet
  h.RunFor(3.2);
  EXPECT_TRUE(h.LogContains("视频播放完毕!"));
  m->AutoPlayNext();
  EXPECT_EQ(File(), "One.mp4");
}

// The controls' captions are said in the chosen language and follow a change of it.
TEST(VideoScreenTexts, CaptionsFollowTheLanguage) {
  using frame::LanguageManager;
  engine::testing::Harness h;
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  Register();
  h.Launch();
  h.LoadScene("VideoScreen");
  h.Step();
  // A missing object yields a text no caption has, so the check fails with the path instead of
  // dereferencing null.
  auto text = [](const char* path) {
    engine::GameObject* obj = engine::GameObject::Find(std::string("Canvas/") + path);
    return obj ? obj->GetComponent<engine::ui::Text>()->text() : "<none>";
  };
  const struct {
    const char *path, *english, *chinese;
  } captions[] = {{"Settings/VolumeLabel", "Volume", "音量"},
                  {"Settings/MuteToggle/Label", "Mute", "静音"},
                  {"Controls/BtnPause/Label", "Pause", "暂停"},
                  {"Controls/BtnRewind/Label", "<<", "<<"}};
  // Chinese comes first because the scene is built with English captions: a refresh that did
  // nothing would show at once.
  for (const char* language : {"_ch", "_en"}) {
    LanguageManager::chosenLanguage = language;
    LanguageManager::RefreshTexts();
    h.Step();
    for (const auto& c : captions)
      EXPECT_EQ(text(c.path), language == std::string("_ch") ? c.chinese : c.english) << c.path;
  }
}

TEST(VideoManagerTime, ConverTimeReadsMinutesAndSecondsThenHours) {
  struct Case {
    float ms;
    const char* text;
  };
  // Milliseconds are cut, not rounded (999 is 00:00, 3599999 is 59:59); hours appear from 3600000
  // on and may pass two digits; a negative time reads as zero.
  for (Case c : {Case{0, "00:00"}, Case{999, "00:00"}, Case{59000, "00:59"}, Case{600000, "10:00"},
                 Case{3599999, "59:59"}, Case{3600000, "01:00:00"}, Case{3725000, "01:02:05"},
                 Case{360000000, "100:00:00"}, Case{-5000, "00:00"}}) {
    EXPECT_EQ(VideoManager::ConverTime(c.ms), c.text) << c.ms;
  }
}

}  // namespace
}  // namespace game::media
