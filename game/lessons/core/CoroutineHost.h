#pragma once
// Runs routines for code that is not a component, on a persistent
// "MathGame_CoroutineHost" object made on first use.
//
//   auto handle = CoroutineHost::StartRoutine(FadeOut());
//   CoroutineHost::StopRoutine(handle);
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace MathGame::Core {

class CoroutineHost : public engine::Behaviour<CoroutineHost> {
 public:
  // None for an empty routine (and then no host is made).
  static std::optional<engine::RoutineHandle> StartRoutine(engine::Routine routine);
  static void StopRoutine(std::optional<engine::RoutineHandle> c);

 private:
  static CoroutineHost* Ensure();
  inline static engine::Ref<CoroutineHost> _instance;
};

}  // namespace MathGame::Core
