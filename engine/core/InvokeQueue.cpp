/*
 * Runs delayed calls whose time has come and drops the finished ones. calls_ owns the invocations,
 * while byTarget_ holds plain pointers to the same ones. Cancel and RunDue just mark a call as
 * cancelled; Sweep, at the end of RunDue, takes entries out of both containers, so nothing is
 * erased while the loop runs.
 */
#include "engine/core/InvokeQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Absorbs rounding in summed times: 0.1 added three times is 0.30000000000000004, which a clock at
// 0.3 would otherwise miss by a frame.
constexpr double kEpsilon = 1e-9;
}  // namespace

void InvokeQueue::Add(Component* target, std::string method, double due, double repeatRate) {
  calls_.push_back(std::make_unique<Invocation>(Invocation{
      Ref<Component>(target), target, std::move(method), due, repeatRate > 0 ? repeatRate : -1}));
  byTarget_[target].push_back(calls_.back().get());
}

void InvokeQueue::Cancel(const Component* target, std::string_view method, bool all) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Invocation* inv : it->second)
    if (all || inv->method == method) inv->cancelled = true;
}

bool InvokeQueue::IsInvoking(const Component* target, std::string_view method) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return false;
  for (const Invocation* inv : it->second)
    if (!inv->Gone() && inv->method == method) return true;
  return false;
}

void InvokeQueue::RunDue(double time) {
  for (std::size_t i = 0, n = calls_.size(); i < n; ++i) {
    Invocation& inv = *calls_[i];
    if (inv.Gone() || time + kEpsilon < inv.due) continue;
    Component* target = inv.target.Get();
    std::string method = inv.method;
    // Settled before the call, so a one-shot method no longer counts as invoking and may ask for
    // itself again. A repeating call moves on from due, not from time, and once per run: due 1.0
    // at rate 0.5 and time 2.2 gives one call and due 1.5, so the next run calls it again.
    if (inv.repeatRate > 0)
      inv.due += inv.repeatRate;
    else
      inv.cancelled = true;
    // The call may add or cancel invokes; only the index is held across it.
    if (!target->CallByName(method, {}))
      Log::Error("Trying to Invoke method: " + target->TypeName() + "." + method +
                 " couldn't be called.");
  }
  Sweep();
}

void InvokeQueue::Sweep() {
  std::vector<const Component*> touched;
  for (auto& inv : calls_)
    if (inv->Gone()) touched.push_back(inv->key);
  if (touched.empty()) return;
  // Each target's index is cleaned once, however many of its calls went.
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  // The index goes first, because its test reads the invocations that calls_ frees below.
  for (const Component* key : touched) {
    auto it = byTarget_.find(key);
    std::erase_if(it->second, [](const Invocation* inv) { return inv->Gone(); });
    if (it->second.empty()) byTarget_.erase(it);
  }
  std::erase_if(calls_, [](const auto& inv) { return inv->Gone(); });
}

bool InvokeQueue::Invocation::Gone() const { return cancelled || !target; }

}  // namespace engine
