#include "game/media/MediaScenes.h"

#include "engine/core/SceneManager.h"

namespace game::media {
namespace {

constexpr const char* kVideoScene = "VideoScreen";
constexpr int kVideoIndex = 51;

}  // namespace

void Register() {
  RegisterWebViewScene();
  if (!engine::SceneManager::IsRegistered(kVideoScene))
    engine::SceneManager::Register(kVideoScene, kVideoIndex, BuildVideoScene);
}

}  // namespace game::media
