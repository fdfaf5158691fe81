#pragma once
// A handle on one operation of the asset catalogue: a load, a query, an
// update or a download. Copies share the operation; a routine can await it.
//
//   auto h = catalog.LoadAssetAsync<engine::TextAsset>("Assets/Configs/MapAll.json");
//   h.Completed([](const auto& op) { if (auto table = op.Result()) Parse(table->text); });
//   co_await h;  ...  catalog.Release(h);   // when the asset is no longer needed
//
// A routine usually holds it through engine::ScopedHandle (ScopedOperation.h),
// which releases it on every way out, and waits with a time limit:
// `if (!co_await engine::WithTimeout(held, engine::RealSeconds{60})) co_return;`.
//
// Completion callbacks run on the main thread from a later frame; only a
// handle that is already done (a cached result) calls back at once, inside
// Completed. An operation lives until the catalogue releases it (Release, or
// by itself when asked to), after which every copy of its handle is invalid:
// IsValid is false, IsDone true (so nothing waits on it for ever), Status
// None, Result null, and callbacks not yet run are never called.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// The shared state behind handles. Written only by AssetCatalog.
struct OperationState {
  AsyncOperationStatus status = AsyncOperationStatus::None;
  bool done = false;
  bool released = false;
  bool autoRelease = false;  // released right after its callbacks have run
  int refCount = 1;
  std::string error;
  std::shared_ptr<const void> result;  // of the handle's type; set on success
  std::function<float()> progress;     // 0..1 while running
  std::vector<std::function<void()>> onCompleted;
  std::function<void()> onReleased;  // stops what still runs, lets go of parts
  std::string slot;                  // load operations: their place in the cache
  std::string identity;              // load operations: the location they read
};

namespace detail {
// Runs a user callback, logging what it throws.
void RunCallback(const std::function<void()>& callback);
}  // namespace detail

template <class T = void>
class AsyncOperationHandle {
 public:
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<OperationState> state) : state_(std::move(state)) {}
  // Any typed handle reads as an untyped one.
  template <class U>
  requires(std::is_void_v<T> && !std::is_void_v<U>)
      AsyncOperationHandle(const AsyncOperationHandle<U>& typed)
      : state_(typed.state()) {}

  bool IsValid() const { return state_ && !state_->released; }
  bool IsDone() const { return !IsValid() || state_->done; }
  AsyncOperationStatus Status() const {
    return IsValid() ? state_->status : AsyncOperationStatus::None;
  }
  float PercentComplete() const {
    if (!IsValid()) return 0;
    if (state_->done) return 1;
    float p = state_->progress ? state_->progress() : 0;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
  }
  // Why it failed; empty otherwise.
  const std::string& Error() const { return IsValid() ? state_->error : Empty(); }

  // Null unless the operation succeeded and is still valid.
  template <class U = T>
  requires(!std::is_void_v<U>) std::shared_ptr<const U> Result()
  const {
    if (!IsValid() || state_->status != AsyncOperationStatus::Succeeded) return nullptr;
    return std::static_pointer_cast<const U>(state_->result);
  }

  void Completed(std::function<void(const AsyncOperationHandle&)> callback) const {
    if (!callback || !IsValid()) return;
    if (state_->done) {
      detail::RunCallback([&] { callback(*this); });
      return;
    }
    state_->onCompleted.push_back(
        [callback = std::move(callback), self = *this] { callback(self); });
  }

  const std::shared_ptr<OperationState>& state() const { return state_; }
  friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
    return a.state_ == b.state_;
  }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }

  std::shared_ptr<OperationState> state_;
};

}  // namespace engine
