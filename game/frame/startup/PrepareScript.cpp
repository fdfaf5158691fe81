/*
 * Sets quality and frame rate once on waking, then polls two conditions each frame and requests
 * the main scene while both hold.
 */
#include "game/frame/startup/PrepareScript.h"

#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/UpdateManager.h"

namespace game::frame {

void PrepareScript::Awake() {
  // Both limits must be met: 1024 MB with one processor lowers texture detail, 1024 MB with two
  // does not.
  if (engine::SystemInfo::systemMemorySize() <= kLowMemoryMegabytes &&
      engine::SystemInfo::processorCount() == 1)
    engine::QualitySettings::SetGlobalTextureMipmapLimit(1);
  engine::Application::SetTargetFrameRate(60);
}

void PrepareScript::Update() {
  if (StagesParser::stagesLoaded && UpdateManager::CanProceedToNextScene())
    Game::Routing::RouterManager::EnterMainScene(1, {});
}

}  // namespace game::frame
