/*
 * Decides which backend a new player gets: the one an installed factory makes, or else the
 * headless model. The factory is shared by the whole process.
 */
#include "engine/video/VideoBackend.h"

#include "engine/video/HeadlessVideo.h"

namespace engine {
namespace {

VideoBackend::Factory& TheFactory() {
  static VideoBackend::Factory factory;
  return factory;
}

}  // namespace

const char* ToString(VideoEventType type) {
  switch (type) {
    case VideoEventType::MetaDataReady:
      return "MetaDataReady";
    case VideoEventType::ReadyToPlay:
      return "ReadyToPlay";
    case VideoEventType::Started:
      return "Started";
    case VideoEventType::FirstFrameReady:
      return "FirstFrameReady";
    case VideoEventType::FinishedPlaying:
      return "FinishedPlaying";
    case VideoEventType::Error:
      return "Error";
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // event type is left out above.
  return "Unknown";
}

std::unique_ptr<VideoBackend> VideoBackend::Create() {
  // The factory may return null; falling through to the model means Create still returns a
  // backend.
  if (TheFactory())
    if (auto made = TheFactory()()) return made;
  return std::make_unique<HeadlessVideo>();
}

// Affects later Create calls only; existing backends stay as they are.
void VideoBackend::InstallFactory(Factory factory) { TheFactory() = std::move(factory); }

}  // namespace engine
