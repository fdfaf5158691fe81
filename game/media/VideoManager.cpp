#include "game/media/VideoManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace game::media {

void VideoManager::PlayMovie() {
  if (auto* p = m_MediaPlayer.Get()) p->Play();
}

void VideoManager::PauseMovie() {
  if (auto* p = m_MediaPlayer.Get()) p->Pause();
}

void VideoManager::RewindMovie() {
  auto* p = m_MediaPlayer.Get();
  if (!p) return;
  p->Rewind();
  p->Play();
  if (auto* list = rateDropdown.Get()) list->SetValue(kNormalRate);
}

void VideoManager::OnUpButtonClick() {
  if (videoFiles.empty()) return;
  OpenAt(videoIndex - 1 < 0 ? static_cast<int>(videoFiles.size()) - 1 : videoIndex - 1);
}

void VideoManager::OnNextButtonClick() {
  if (videoFiles.empty()) return;
  OpenAt(videoIndex + 1 >= static_cast<int>(videoFiles.size()) ? 0 : videoIndex + 1);
}

void VideoManager::OpenAt(int index) {
  if (!m_MediaPlayer) return;
  videoIndex = index;
  LoadMovie(videoFiles[static_cast<std::size_t>(videoIndex)]);
  PlayMovie();
}

void VideoManager::RateDropdownValueChange(int index) {
  if (index < 0 || index >= static_cast<int>(rates.size())) return;
  SetPlayBackRate(rates[static_cast<std::size_t>(index)]);
}

void VideoManager::TimeSliderValueChange(float value) { SeekMoviePos(value); }
void VideoManager::VolumeSliderValueChange(float value) { SetVolume(value); }

void VideoManager::MuteVolume(bool isMute) {
  if (auto* p = m_MediaPlayer.Get()) p->MuteAudio(isMute);
}

void VideoManager::SetLoop(bool isLoop) {
  if (auto* p = m_MediaPlayer.Get()) p->SetLooping(isLoop);
}

void VideoManager::EventHandle(engine::VideoPlayer&, engine::VideoEventType type, int) {
  if (type == engine::VideoEventType::FinishedPlaying)
    engine::Log::Info("视频播放完毕!");
  else if (type == engine::VideoEventType::Started)
    engine::Log::Info("视频开始播放!");
}

void VideoManager::AutoPlayNext() {
  if (auto* p = m_MediaPlayer.Get(); p && p->IsFinished()) OnNextButtonClick();
}

void VideoManager::LoadMovie(const std::string& path) {
  if (auto* p = m_MediaPlayer.Get()) p->OpenVideoFromFile(path, false);
}

void VideoManager::SetPlayBackRate(float rate) {
  if (auto* p = m_MediaPlayer.Get()) p->SetPlaybackRate(rate);
}

void VideoManager::SetVolume(float volume) {
  if (auto* p = m_MediaPlayer.Get()) p->SetVolume(volume);
}

float VideoManager::GetMovieAllTime() {
  auto* p = m_MediaPlayer.Get();
  return p ? static_cast<float>(p->GetDurationMs()) : 0;
}

float VideoManager::GetMovieCurrentTime() {
  auto* p = m_MediaPlayer.Get();
  return p ? static_cast<float>(p->GetCurrentTimeMs()) : 0;
}

void VideoManager::SeekMoviePos(float fraction) {
  if (auto* p = m_MediaPlayer.Get()) p->Seek(static_cast<double>(GetMovieAllTime()) * fraction);
}

std::string VideoManager::ConverTime(float ms) {
  // A time before the start (or not a number) reads as the start.
  const long total = std::isfinite(ms) && ms > 0 ? static_cast<long>(ms / 1000) : 0;
  const long hours = total / 3600, minutes = total % 3600 / 60, seconds = total % 60;
  char text[32];
  if (hours == 0)
    std::snprintf(text, sizeof text, "%02ld:%02ld", minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", hours, minutes, seconds);
  return text;
}

void VideoManager::Update() {
  auto* p = m_MediaPlayer.Get();
  if (!p) return;
  const float all = GetMovieAllTime(), now = GetMovieCurrentTime();
  if (auto* label = timeText.Get()) label->SetText(ConverTime(now) + " / " + ConverTime(all));
  // Without notifying: following the player must not seek it.
  if (auto* slider = timeSlider.Get(); slider && all > 0) slider->SetValueWithoutNotify(now / all);
}

}  // namespace game::media
