#pragma once
// The video screen: play, pause and rewind (which also puts the rate list
// back to normal speed), a circular play list walked by the previous and
// next buttons, six playback rates, seeking by a fraction of the length,
// volume, mute and loop. Every control is bound to its handler by the scene.
//
//   manager->OnNextButtonClick();         // opens and plays "Two.mp4"
//   manager->TimeSliderValueChange(0.25f); // a quarter into the video
//   VideoManager::ConverTime(3725000);     // "01:02:05"
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/video/VideoPlayer.h"
#include "game/media/DropdownList.h"

namespace game::media {

class VideoManager : public engine::Behaviour<VideoManager> {
 public:
  static constexpr int kNormalRate = 2;

  engine::Ref<engine::VideoPlayer> m_MediaPlayer;
  engine::Ref<engine::ui::Slider> timeSlider;
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ui::Toggle> isMuteToggle;
  engine::Ref<engine::ui::Toggle> isLoopToggle;
  engine::Ref<engine::ui::Slider> volumeSlider;
  engine::Ref<DropdownList> rateDropdown;
  std::vector<std::string> videoFiles = {"One.mp4", "Two.mp4", "Three.mp4"};

  void PlayMovie();
  void PauseMovie();
  void RewindMovie();
  void OnUpButtonClick();
  void OnNextButtonClick();
  void RateDropdownValueChange(int index);
  void TimeSliderValueChange(float value);
  void VolumeSliderValueChange(float value);
  void MuteVolume(bool isMute);
  void SetLoop(bool isLoop);
  void EventHandle(engine::VideoPlayer& player, engine::VideoEventType type, int errorCode);
  void AutoPlayNext();

  void LoadMovie(const std::string& path);
  void SetPlayBackRate(float rate);
  void SetVolume(float volume);
  float GetMovieAllTime();
  float GetMovieCurrentTime();
  void SeekMoviePos(float fraction);
  static std::string ConverTime(float ms);

  int videoIndexForTests() const { return videoIndex; }
  static const std::array<float, 6>& Rates() { return rates; }

  // Keeps the time label and slider with the player.
  void Update() override;

 private:
  void OpenAt(int index);

  int videoIndex = 0;
  static constexpr std::array<float, 6> rates = {0.5f, 0.75f, 1, 1.25f, 1.5f, 2};
};

}  // namespace game::media
