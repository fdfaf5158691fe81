#pragma once
// Holds a catalogue operation or a web request and lets go of it on scope
// exit, which includes the routine holding it being stopped or destroyed.
//
//   engine::ScopedHandle<std::int64_t> size(*catalog, catalog->GetDownloadSizeAsync("Common"));
//   if (!co_await engine::WithTimeout(size, engine::RealSeconds{60})) co_return;  // released
//   total += *size->Result();  size.Release();       // or early, by hand
//
// A catalogue handle is handed back with AssetCatalog::Release, once, and
// only while it is valid (someone else may have released it). The catalogue
// releases every operation it still holds when it goes, so a valid handle
// means its catalogue is alive. A web request that is still running is
// aborted (its callback is never called). Moving hands the hold over; the
// moved-from scope holds nothing. An empty scope reads as done.
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace detail {
struct CatalogRelease {
  AssetCatalog* catalog = nullptr;
  template <class T>
  void operator()(AsyncOperationHandle<T>& handle) const {
    if (catalog && handle.IsValid()) catalog->Release(handle);
    handle = {};
  }
};
struct RequestRelease {
  void operator()(std::shared_ptr<WebRequest>& request) const {
    if (request && !request->IsDone()) request->Abort();
    request.reset();
  }
};
}  // namespace detail

template <class Handle, class Releaser>
class ScopedOperation {
 public:
  ScopedOperation() = default;
  ScopedOperation(Handle handle, Releaser release = {})
      : handle_(std::move(handle)), release_(std::move(release)) {}
  ScopedOperation(ScopedOperation&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), release_(other.release_) {}
  ScopedOperation& operator=(ScopedOperation&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
      release_ = other.release_;
    }
    return *this;
  }
  ScopedOperation(const ScopedOperation&) = delete;
  ScopedOperation& operator=(const ScopedOperation&) = delete;
  ~ScopedOperation() { Release(); }

  // Lets go now; later calls (and the destructor) do nothing.
  void Release() { release_(handle_); }

  bool IsDone() const {
    if constexpr (kShared)
      return !handle_ || handle_->IsDone();
    else
      return handle_.IsDone();
  }
  const Handle& get() const { return handle_; }
  auto operator->() const {
    if constexpr (kShared)
      return handle_.get();
    else
      return &handle_;
  }

 private:
  static constexpr bool kShared = std::is_same_v<Handle, std::shared_ptr<WebRequest>>;
  Handle handle_{};
  Releaser release_{};
};

// A catalogue handle released on the catalogue it came from.
template <class T = void>
class ScopedHandle : public ScopedOperation<AsyncOperationHandle<T>, detail::CatalogRelease> {
 public:
  ScopedHandle() = default;
  ScopedHandle(AssetCatalog& catalog, AsyncOperationHandle<T> handle)
      : ScopedOperation<AsyncOperationHandle<T>, detail::CatalogRelease>(
            std::move(handle), detail::CatalogRelease{&catalog}) {}
};

using ScopedRequest = ScopedOperation<std::shared_ptr<WebRequest>, detail::RequestRelease>;

}  // namespace engine
