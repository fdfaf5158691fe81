#pragma once
// Keeps the running routines of one engine and resumes them in the routine
// and end-of-frame passes. Components start and stop routines through their
// own StartRoutine / StopRoutine; this is the engine side of that.
//
//   auto h = runner.Start(MyRoutine(), ownerComponent, "MyRoutine");
//   runner.Run(engine::Routine::Phase::Routines);
//   runner.Stop(h);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // `owner` may be null for engine-wide routines, which live as long as the engine.
  RoutineHandle Start(Routine routine, Component* owner, std::string name);
  void Stop(RoutineHandle handle);
  void Stop(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  void Run(Routine::Phase phase);

 private:
  struct Entry {
    std::uint64_t id;
    Ref<Component> owner;
    bool owned;
    const Component* ownerKey;  // identity only, never dereferenced
    std::string name;
    Routine::Handle handle;
    int running = 0;  // > 0 while its code is on the stack
    bool stopped = false;
  };
  void Resume(Entry& e, Routine::Phase* phase);
  void Finish(Entry& e);
  void Kill(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int passDepth_ = 0;
};

}  // namespace engine
