#pragma once
// The engine's delayed calls by method name (a component's Invoke and
// InvokeRepeating), kept in the order they were asked for and indexed by
// target, so cancelling a component's calls costs what it has asked for.
//
//   queue.Add(component, "Spawn", clock.time + 2, -1);
//   queue.RunDue(clock.time);                 // once per frame, after Update
//   queue.Cancel(component, {}, true);        // when the component goes
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class InvokeQueue {
 public:
  // `repeatRate` <= 0: called once.
  void Add(Component* target, std::string method, double due, double repeatRate);
  // Every call of `target` when `all`, else those of `method`.
  void Cancel(const Component* target, std::string_view method, bool all);
  bool IsInvoking(const Component* target, std::string_view method) const;
  // Calls what is due at `time`; calls asked for meanwhile wait for the next run.
  void RunDue(double time);

 private:
  struct Invocation {
    Ref<Component> target;
    const Component* key;  // identity only, never dereferenced
    std::string method;
    double due;
    double repeatRate;  // < 0: once
    bool cancelled = false;
    bool Gone() const;  // in the .cpp, where Component is complete
  };
  void Sweep();

  std::vector<std::unique_ptr<Invocation>> calls_;  // in the order they were added
  std::unordered_map<const Component*, std::vector<Invocation*>> byTarget_;
};

}  // namespace engine
