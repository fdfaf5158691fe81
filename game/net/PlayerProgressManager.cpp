#include "game/net/PlayerProgressManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Base64.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Guid.h"
#include "engine/util/WallClock.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/net/ProtobuffManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace game::net {

using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;

namespace {

constexpr const char* kTag = "[PlayerProgressManager] ";

void Info(const std::string& text) { engine::Log::Info(kTag + text); }
void Warning(const std::string& text) { engine::Log::Warning(kTag + text); }
void Error(const std::string& text) { engine::Log::Error(kTag + text); }

std::string Bool(bool b) { return b ? "True" : "False"; }

// The store keeps ints signed; the server's unsigned values keep their bits.
std::int32_t Bits(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// A row the store cannot hold as it is: stars past 3 (a -1 sent unsigned is
// 4294967295), or points, times and counts past what an int keeps.
std::string OutOfRange(const api::math_level& level) {
  constexpr auto kIntMax = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  if (level.stars() > 3) return "Stars=" + std::to_string(level.stars());
  if (level.score() > kIntMax) return "Score=" + std::to_string(level.score());
  if (level.best_time_ms() > kIntMax) return "BestTimeMs=" + std::to_string(level.best_time_ms());
  if (level.attempts() > kIntMax) return "Attempts=" + std::to_string(level.attempts());
  return {};
}

void WriteLevel(const api::math_level& level) {
  const auto map = level.map_id(), id = level.level_id();
  PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathLevelCompletedKey(map, id),
                      level.completed() ? 1 : 0);
  PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathLevelStarsKey(map, id), Bits(level.stars()));
  PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathLevelScoreKey(map, id), Bits(level.score()));
  PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathLevelBestTimeMsKey(map, id),
                      Bits(level.best_time_ms()));
  PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathLevelAttemptsKey(map, id), Bits(level.attempts()));
  PlayerPrefs::SetString(PlayerPrefsKeys::GetMathLevelLastPlayedAtKey(map, id),
                         std::to_string(level.last_played_at()));
}

bool HoldsUnlock(const api::progress_delta& delta, std::uint32_t mapId) {
  const auto& ids = delta.unlock_map_ids();
  return std::find(ids.begin(), ids.end(), mapId) != ids.end();
}

std::string StoredForm(const std::string& id, const api::progress_delta& delta, bool sent) {
  nlohmann::json entry = {{"id", id},
                          {"delta", engine::Base64::Encode(delta.SerializeAsString())},
                          {"sent", sent}};
  return entry.dump();
}

}  // namespace

engine::Ref<PlayerProgressManager> PlayerProgressManager::instance_;

PlayerProgressManager& PlayerProgressManager::Instance() {
  return engine::Singleton<PlayerProgressManager>::FindOrCreate(instance_,
                                                                "__PlayerProgressManager");
}

void PlayerProgressManager::Awake() {
  if (!engine::Singleton<PlayerProgressManager>::Claim(instance_, *this)) return;
  // A store repaired at start may hold older results than the server saw
  // last: the next login sync fetches the server copy whatever the keys say.
  storeRepaired_ = PlayerPrefs::Store().repairedAtOpen();
  RestoreQueue();
}

void PlayerProgressManager::RecordLevelComplete(std::uint32_t mapId, std::uint32_t levelId,
                                                std::uint32_t stars, std::uint32_t score,
                                                std::uint32_t timeMs, std::uint64_t playedAt) {
  api::progress_delta delta;
  auto* done = delta.add_level_completes();
  done->set_map_id(mapId);
  done->set_level_id(levelId);
  done->set_stars(stars);
  done->set_score(score);
  done->set_time_ms(timeMs);
  done->set_played_at(
      playedAt != 0 ? playedAt : static_cast<std::uint64_t>(engine::WallClock::UtcNowSeconds()));
  EnqueueAndTrySend(std::move(delta));
}

void PlayerProgressManager::RecordUnlockMap(std::uint32_t mapId) {
  api::progress_delta delta;
  delta.add_unlock_map_ids(mapId);
  EnqueueAndTrySend(std::move(delta));
}

void PlayerProgressManager::OnLoginSync() { StartRoutine(CoOnLoginSync()); }

std::uint64_t PlayerProgressManager::localServerKey() {
  std::string text = PlayerPrefs::GetString(PlayerPrefsKeys::PLAYER_PROGRESS_SERVER_KEY, "0");
  std::uint64_t key = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return key;
}

void PlayerProgressManager::SetLocalServerKey(std::uint64_t key) {
  PlayerPrefs::SetString(PlayerPrefsKeys::PLAYER_PROGRESS_SERVER_KEY, std::to_string(key));
  PlayerPrefs::Save();
}

void PlayerProgressManager::ApplySnapshotToLocal(const api::player_progress_snapshot* snapshot) {
  if (!snapshot) {
    Warning("快照为空，跳过本地应用");
    return;
  }
  if (snapshot->levels_size() == 0) return;
  try {
    int skipped = 0;
    for (const auto& level : snapshot->levels()) {
      if (std::string bad = OutOfRange(level); !bad.empty()) {
        Error("快照中的关卡进度超出范围，已跳过: MapId=" + std::to_string(level.map_id()) +
              ", LevelId=" + std::to_string(level.level_id()) + ", " + bad);
        ++skipped;
        continue;
      }
      WriteLevel(level);
      Info("恢复关卡进度: MapId=" + std::to_string(level.map_id()) +
           ", LevelId=" + std::to_string(level.level_id()) +
           ", Stars=" + std::to_string(level.stars()) + ", Completed=" + Bool(level.completed()));
    }
    if (!PlayerPrefs::Save()) {
      Error("应用快照到本地失败: 保存玩家数据失败");
      return;
    }
    Info("已应用 " + std::to_string(snapshot->levels_size() - skipped) + " 条数学关卡进度到本地");
  } catch (const std::exception& e) {
    Error(std::string("应用快照到本地失败: ") + e.what());
  }
}

std::vector<api::progress_delta> PlayerProgressManager::pendingDeltas() const {
  std::vector<api::progress_delta> deltas;
  for (const auto& queued : queue_) deltas.push_back(queued.delta);
  return deltas;
}

void PlayerProgressManager::EnqueueAndTrySend(api::progress_delta delta) {
  if (!MergeIntoUnsent(delta)) {
    // The id is the report's own from here on: resends carry it unchanged.
    queue_.push_back({engine::Guid::NewGuid(), std::move(delta), false, {}});
  }
  SaveQueue();
  StartDrain();
}

bool PlayerProgressManager::MergeIntoUnsent(const api::progress_delta& delta) {
  // An unlock already waiting says the same again.
  if (delta.unlock_map_ids_size() == 1)
    for (const auto& queued : queue_)
      if (!queued.sent && HoldsUnlock(queued.delta, delta.unlock_map_ids(0))) return true;
  if (delta.level_completes_size() != 1 || queue_.empty()) return false;
  // Every result stays its own event, so the server counts each attempt;
  // results played offline travel together in the newest unsent report.
  auto& last = queue_.back();
  if (last.sent || last.delta.unlock_map_ids_size() != 0 ||
      last.delta.level_completes_size() >= kMaxResultsPerReport)
    return false;
  *last.delta.add_level_completes() = delta.level_completes(0);
  last.stored.clear();
  return true;
}

bool PlayerProgressManager::CanSend() {
  // Without a token a report waits for a login, unless the server refused
  // the token: then the next send logs in again.
  const auto& pm = ProtobuffManager::Instance();
  return !pm.currentToken.empty() || pm.loginAgain;
}

void PlayerProgressManager::StartDrain() {
  if (draining_ || queue_.empty() || !CanSend()) return;
  draining_ = true;
  StartRoutine(CoDrain());
}

engine::Routine PlayerProgressManager::CoDrain() {
  // Also when the routine is stopped midway.
  struct Done {
    engine::Ref<PlayerProgressManager> self;
    ~Done() {
      if (auto* manager = self.Get()) manager->draining_ = false;
    }
  } done{engine::Ref<PlayerProgressManager>(this)};
  while (!queue_.empty() && CanSend()) {
    inFlight_ = std::move(queue_.front());
    queue_.pop_front();
    if (!inFlight_->sent) {
      inFlight_->sent = true;
      inFlight_->stored.clear();
      SaveQueue();  // from now on it is never merged into, also after a restart
    }
    if (!co_await CoSendDelta()) break;
  }
  baseKey_.reset();  // the next drain asks the server afresh
  draining_ = false;
}

engine::Task<bool> PlayerProgressManager::CoSendDelta() {
  for (int attempt = 0;;) {
    if (!inFlight_) co_return false;
    std::string error;
    if (!baseKey_) {
      auto key = co_await ProtobuffManager::Instance().ProgressGetKeyReply();
      if (key) baseKey_ = key.reply->server_key();
      error = key.error;
    }
    if (baseKey_ && inFlight_) {
      auto merge = co_await ProtobuffManager::Instance().ProgressMergeDeltaReply(
          inFlight_->deltaId, *baseKey_, inFlight_->delta);
      if (merge) {
        inFlight_.reset();
        baseKey_ = merge.reply->server_key();
        SaveQueue();
        SetLocalServerKey(merge.reply->server_key());
        Info("增量上报完成 -> applied=" + Bool(merge.reply->applied()) +
             ", newServerKey=" + std::to_string(merge.reply->server_key()));
        co_return true;
      }
      error = merge.error;
      // The merge may have been applied without its answer arriving: the
      // resend asks for the key again and keeps its delta id.
      baseKey_.reset();
    }
    ++attempt;
    const int wait = 1 << attempt;  // 2, 4, 8 seconds
    Warning("上报失败(" + std::to_string(attempt) + "/" + std::to_string(kMaxSends) + ")，" +
            std::to_string(wait) + "s后重试: " + error);
    co_await engine::WaitForSeconds{static_cast<double>(wait)};
    if (attempt >= kMaxSends && inFlight_) {
      // Back to the tail; a later report or login sync sends it again.
      inFlight_->sent = true;
      inFlight_->stored.clear();
      queue_.push_back(std::move(*inFlight_));
      inFlight_.reset();
      SaveQueue();
      co_return false;
    }
  }
}

engine::Routine PlayerProgressManager::CoOnLoginSync() {
  auto key = co_await ProtobuffManager::Instance().ProgressGetKeyReply();
  if (!key) {
    Warning("获取进度key失败: " + key.error);
    co_return;
  }
  const std::uint64_t serverKey = key.reply->server_key();
  if (queue_.empty() && !inFlight_) {
    co_await CoFetchSnapshot(serverKey);
    co_return;
  }
  // Queued reports go first, one after another, each against the key the
  // last merge gave; a send that fails leaves the rest for later.
  if (!draining_) baseKey_ = serverKey;
  StartDrain();
}

engine::Routine PlayerProgressManager::CoFetchSnapshot(std::uint64_t serverKey) {
  const std::uint64_t local = localServerKey();
  if (storeRepaired_) {
    Info("本地存档启动时已修复，可能缺少成绩，执行一次快照拉取");
  } else if (local != 0 && local == serverKey) {
    Info("本地key与服务器一致(" + std::to_string(serverKey) + ")，无须拉取快照");
    co_return;
  }
  Info("本地key(" + std::to_string(local) + ") != 服务器key(" + std::to_string(serverKey) +
       ")，执行一次快照拉取");
  auto fetch = co_await ProtobuffManager::Instance().ProgressFetchSnapshotReply();
  if (!fetch) {
    Warning("拉取快照失败: " + fetch.error);
    co_return;
  }
  const api::progress_fetch_reply& reply = *fetch.reply;
  const api::player_progress_snapshot* snapshot =
      reply.has_snapshot() ? &reply.snapshot() : nullptr;
  SetLocalServerKey(reply.server_key());
  ApplySnapshotToLocal(snapshot);
  storeRepaired_ = false;
  Info("已同步快照，设置本地key=" + std::to_string(localServerKey()) +
       ", maps=" + std::to_string(snapshot ? snapshot->unlocked_map_ids_size() : 0) +
       ", levels=" + std::to_string(snapshot ? snapshot->levels_size() : 0));
}

void PlayerProgressManager::SaveQueue() {
  // Only a changed entry is encoded again; the list is joined from the rest.
  std::string stored = "[";
  auto add = [&stored](QueuedDelta& queued) {
    if (queued.stored.empty()) queued.stored = StoredForm(queued.deltaId, queued.delta, queued.sent);
    if (stored.size() > 1) stored += ',';
    stored += queued.stored;
  };
  if (inFlight_) add(*inFlight_);
  for (auto& queued : queue_) add(queued);
  stored += ']';
  PlayerPrefs::SetString(PlayerPrefsKeys::PLAYER_PROGRESS_PENDING_DELTAS, stored);
  PlayerPrefs::Save();
}

void PlayerProgressManager::RestoreQueue() {
  if (!PlayerPrefs::HasKey(PlayerPrefsKeys::PLAYER_PROGRESS_PENDING_DELTAS)) return;
  auto stored = engine::ParseBoundedJson(
      PlayerPrefs::GetString(PlayerPrefsKeys::PLAYER_PROGRESS_PENDING_DELTAS), "pending deltas");
  if (!stored.is_array()) {
    Error("无法恢复待上报队列: 存储的内容不是列表");
    return;
  }
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // An older build stored the delta alone; it gets its id now, once.
    const nlohmann::json& entry = stored[i];
    const nlohmann::json* text = entry.is_object() && entry.contains("delta") ? &entry["delta"]
                                                                              : &entry;
    std::string id;
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
      id = entry["id"].get<std::string>();
    if (!engine::Guid::IsGuid(id)) id = engine::Guid::NewGuid();
    api::progress_delta delta;
    std::optional<std::string> bytes;
    if (text->is_string()) bytes = engine::Base64::Decode(text->get<std::string>());
    if (!bytes || !delta.ParseFromString(*bytes)) {
      Error("跳过无法解析的待上报记录 #" + std::to_string(i));
      continue;
    }
    // Entries stored without the mark (older builds) may have been sent.
    const bool sent = !entry.is_object() || !entry.contains("sent") ||
                      !entry["sent"].is_boolean() || entry["sent"].get<bool>();
    queue_.push_back({std::move(id), std::move(delta), sent, {}});
  }
  if (!queue_.empty()) Info("已恢复 " + std::to_string(queue_.size()) + " 条待上报进度");
}

}  // namespace game::net
