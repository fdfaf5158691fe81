/*
 * Builds a row of spheres from the level's "num" and reports the level as completed in the same
 * call, so no input is handled. Initialize must come first: it stores the parent and its own copy
 * of the level, so the caller's may go away afterwards. Dispose destroys all children of that
 * parent, whoever created them.
 */
#include "game/lessons/games/DecomposeComposeGameController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/PrimitiveShape.h"
#include "engine/render/SpriteRenderer.h"
#include "game/lessons/core/LessonCounts.h"
#include "game/lessons/core/LevelParamUtils.h"

namespace MathGame::Games {

void DecomposeComposeGameController::Initialize(engine::Transform* parent,
                                                const Core::LevelConfig* levelConfig) {
  root = parent;
  config.reset();
  if (levelConfig) config = *levelConfig;
}

void DecomposeComposeGameController::StartLevel() {
  completed = false;
  const Core::LevelConfig* level = config ? &*config : nullptr;
  // Bounded, so lesson data cannot ask for any number of objects.
  const int n = Core::LessonCounts::RoundClamped(Core::LevelParamUtils::GetNumber(level, "num", 2),
                                                 0, kMaxSpheres, 2, "[DecomposeCompose] num");
  for (int i = 0; i < n; ++i) {
    engine::GameObject* sphere =
        engine::PrimitiveShape::Create(engine::PrimitiveType::Sphere, root.Get());
    sphere->GetComponent<engine::SpriteRenderer>()->color = {0.95f, 0.6f, 0.4f, 1};
    // The row starts at x = -2 and grows to the right without being centred: two spheres stand at
    // -2 and -1.2.
    sphere->transform()->SetLocalPosition({0.8f * i - 2, 1.2f, 0});
  }
  completed = true;
}

void DecomposeComposeGameController::Dispose() {
  if (root)
    for (engine::Transform* child : root->children()) engine::Destroy(child->gameObject());
}

}  // namespace MathGame::Games
