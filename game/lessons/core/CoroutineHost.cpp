/*
 * Keeps one persistent host and forwards routines to it. Starting makes the host on demand, while
 * stopping only uses one that is still alive.
 */
#include "game/lessons/core/CoroutineHost.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace MathGame::Core {

CoroutineHost* CoroutineHost::Ensure() {
  if (auto* live = _instance.Get()) return live;
  engine::GameObject* obj = engine::GameObject::Create("MathGame_CoroutineHost");
  engine::DontDestroyOnLoad(obj);
  auto* host = obj->AddComponent<CoroutineHost>();
  _instance = host;
  return host;
}

std::optional<engine::RoutineHandle> CoroutineHost::StartRoutine(engine::Routine routine) {
  if (!routine.IsValid()) return std::nullopt;
  // The qualified name picks the component's own method; a plain StartRoutine would find this
  // static one and recurse.
  return Ensure()->engine::Component::StartRoutine(std::move(routine));
}

void CoroutineHost::StopRoutine(std::optional<engine::RoutineHandle> c) {
  if (auto* host = _instance.Get(); host && c) host->engine::Component::StopRoutine(*c);
}

}  // namespace MathGame::Core
