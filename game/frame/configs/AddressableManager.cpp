/*
 * Gates requests behind a single running initialisation of the asset catalogue. EnsureInitialized
 * queues callbacks and starts InitializeRoutine, which starts the catalogue, waits for it within
 * limits and judges the outcome. Each way out of that routine clears the running flag and then
 * empties the queue. After a failure both flags are false, which lets the next request try again.
 */
#include "game/frame/configs/AddressableManager.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace game::frame {
namespace {

constexpr std::string_view kInvalidDetail =
    "Handle is invalid upon creation (System might be initializing or settings are missing)";

// Text for the log. An operation that was abandoned at the time limit still has no result and
// appears as "None".
std::string StatusName(engine::AsyncOperationStatus status) {
  switch (status) {
    case engine::AsyncOperationStatus::Succeeded:
      return "Succeeded";
    case engine::AsyncOperationStatus::Failed:
      return "Failed";
    case engine::AsyncOperationStatus::None:
      break;
  }
  return "None";
}

}  // namespace

engine::Ref<AddressableManager> AddressableManager::instance_;

AddressableManager& AddressableManager::Instance() {
  return engine::Singleton<AddressableManager>::FindOrCreate(instance_, "AddressableManager");
}

void AddressableManager::Awake() {
  if (!engine::Singleton<AddressableManager>::Claim(instance_, *this)) return;
}

bool AddressableManager::CheckKey(std::string_view key) {
  // The catalogue never turns a key into a path, but keys also come from
  // tables that may arrive with remote content: refuse path-like tricks early.
  if (engine::Resources::IsAllowedPath(key)) return true;
  engine::Log::Error("[AddressableManager] 拒绝不安全的资源key: \"" + std::string(key) +
                     "\"（不允许 \"..\"、绝对路径或反斜杠）");
  return false;
}

void AddressableManager::EnsureInitialized(std::function<void()> onInitialized) {
  if (_isInitialized) {
    if (onInitialized) onInitialized();
    return;
  }
  // A null callback is queued too, and skipped when the queue is run.
  _initCallbacks.push_back(std::move(onInitialized));
  if (_isInitializing) return;
  // Set before the routine starts, so further requests join the queue instead of starting a second
  // initialisation.
  _isInitializing = true;
  StartRoutine(InitializeRoutine(), "InitializeRoutine");
}

// One registered locator is taken as proof that the catalogue can be used; having no catalogue
// counts as not ready.
bool AddressableManager::HasRegisteredLocations() {
  auto* catalog = engine::AssetCatalog::Current();
  return catalog && !catalog->ResourceLocators().empty();
}

// The flags change before the callbacks run, so a callback that calls EnsureInitialized again is
// served at once.
void AddressableManager::MarkReady() {
  _isInitialized = true;
  _isInitializing = false;
  CallInitCallbacks();
}

engine::Routine AddressableManager::InitializeRoutine() {
  // The work starts a frame later, so requests made in the meantime can still join the queue.
  co_await engine::NextFrame{};
  engine::Log::Info("[AddressableManager] 开始初始化资源目录");
  if (HasRegisteredLocations()) {
    engine::Log::Info("[AddressableManager] 资源目录已有注册的定位信息，跳过显式初始化");
    MarkReady();
    co_return;
  }

  engine::AsyncOperationHandle<> op;
  // An exception escaping here would leave _isInitializing set and the queue waiting. It is turned
  // into an invalid handle, which takes the polling path below.
  try {
    if (catalogInitializer) {
      op = catalogInitializer();
    } else if (auto* catalog = engine::AssetCatalog::Current()) {
      op = catalog->InitializeAsync();
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[AddressableManager] 启动初始化出错: ") + e.what());
    op = {};
  } catch (...) {
    engine::Log::Error("[AddressableManager] 启动初始化出错");
    op = {};
  }

  if (!op.IsValid()) {
    engine::Log::Warning("[AddressableManager] 初始化返回了无效的操作，等待并检查资源目录状态");
    // Other code may be getting the catalogue ready, so it is given 30 frames. This counts frames,
    // not time: about half a second at 60 frames per second.
    for (int poll = 0; poll < kInvalidInitPollFrames; ++poll) {
      co_await engine::NextFrame{};
      if (HasRegisteredLocations()) {
        engine::Log::Info("[AddressableManager] 等待期间资源目录已就绪");
        MarkReady();
        co_return;
      }
    }
  }

  const double started = engine::Time::realtimeSinceStartup();
  if (op.IsValid()) {
    while (!op.IsDone()) {
      // Measured in real time, so a paused game also reaches the limit. The operation itself is
      // not cancelled, the routine just stops waiting for it.
      if (engine::Time::realtimeSinceStartup() - started > kInitTimeoutSeconds) {
        engine::Log::Error("[AddressableManager] 资源目录初始化超时（10 秒），继续执行");
        break;
      }
      co_await engine::NextFrame{};
    }
  }

  try {
    if (op.IsValid() && op.Status() == engine::AsyncOperationStatus::Succeeded) {
      engine::Log::Info("[AddressableManager] 资源目录初始化成功");
      _isInitialized = true;
    } else {
      std::string status = op.IsValid() ? StatusName(op.Status()) : "Invalid Handle";
      std::string detail = op.IsValid() ? op.Error() : std::string(kInvalidDetail);
      // Registered locators outweigh the handle's result: a failed, unfinished or invalid
      // operation still counts as ready when they exist.
      if (HasRegisteredLocations()) {
        engine::Log::Info("[AddressableManager] 初始化结果为 " + status +
                          "，但已有注册的定位信息，视为就绪");
        _isInitialized = true;
      } else {
        engine::Log::Error("[AddressableManager] 资源目录初始化失败: " + status +
                           ". 详情: " + detail);
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[AddressableManager] 判断初始化结果出错: ") + e.what());
  }
  // Success and failure both arrive here. Waiting requests are released either way and learn from
  // their own load whether the asset can be had.
  _isInitializing = false;
  CallInitCallbacks();
}

void AddressableManager::CallInitCallbacks() {
  if (_initCallbacks.empty()) return;
  // A callback that asks again lands in a fresh list: it waits for the next
  // end of an initialisation, or runs at once when the catalogue is ready.
  auto callbacks = std::move(_initCallbacks);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before callbacks
  // can add to it.
  _initCallbacks.clear();
  for (const auto& callback : callbacks) {
    if (!callback) continue;
    // Each callback has its own try block, so one that throws does not keep the later ones from
    // running.
    try {
      callback();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[AddressableManager] 初始化回调出错: ") + e.what());
    } catch (...) {
      engine::Log::Error("[AddressableManager] 初始化回调出错");
    }
  }
}

}  // namespace game::frame
