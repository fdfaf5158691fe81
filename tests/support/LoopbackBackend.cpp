#include "tests/support/LoopbackBackend.h"

#include "engine/util/Guid.h"

#include <algorithm>

namespace game::testing {
namespace {

constexpr std::uint64_t kFirstUserId = 1001;

bool NeedsLogin(api::up_msg::DataCase dataCase) {
  switch (dataCase) {
    case api::up_msg::kRegisterDevice:
    case api::up_msg::kLoginDevice:
    case api::up_msg::kLoginPhone:
    case api::up_msg::DATA_NOT_SET:
      return false;
    default:
      return true;
  }
}

api::math_level& LevelOf(api::player_progress_snapshot& copy, std::uint32_t mapId,
                         std::uint32_t levelId) {
  for (auto& level : *copy.mutable_levels())
    if (level.map_id() == mapId && level.level_id() == levelId) return level;
  auto* level = copy.add_levels();
  level->set_map_id(mapId);
  level->set_level_id(levelId);
  return *level;
}

// Best results win; every completion counts as an attempt.
void MergeInto(api::player_progress_snapshot& copy, const api::progress_delta& delta) {
  for (std::uint32_t mapId : delta.unlock_map_ids()) {
    const auto& ids = copy.unlocked_map_ids();
    if (std::find(ids.begin(), ids.end(), mapId) == ids.end()) copy.add_unlocked_map_ids(mapId);
  }
  for (const auto& done : delta.level_completes()) {
    auto& level = LevelOf(copy, done.map_id(), done.level_id());
    level.set_completed(true);
    level.set_stars(std::max(level.stars(), done.stars()));
    level.set_score(std::max(level.score(), done.score()));
    if (done.time_ms() > 0 && (level.best_time_ms() == 0 || done.time_ms() < level.best_time_ms()))
      level.set_best_time_ms(done.time_ms());
    level.set_attempts(level.attempts() + 1);
    level.set_last_played_at(std::max(level.last_played_at(), done.played_at()));
  }
}

}  // namespace

LoopbackBackend::Answer LoopbackBackend::Handle(const api::up_msg& up,
                                                const std::optional<std::string>& token) {
  std::lock_guard lock(mutex_);
  std::uint64_t userId = 0;
  if (NeedsLogin(up.data_case())) {
    auto it = token ? tokens_.find(*token) : tokens_.end();
    if (it == tokens_.end()) return {.status = 401, .body = "invalid or missing jwt-token"};
    userId = it->second;
  }
  api::down_msg down;
  switch (up.data_case()) {
    case api::up_msg::kRegisterDevice:
      down = Register(up.register_device());
      break;
    case api::up_msg::kLoginDevice:
      down = LoginDevice(up.login_device());
      break;
    case api::up_msg::kLoginPhone:
      down.mutable_login_phone_reply()->set_result(api::fail);  // no phone accounts here
      break;
    case api::up_msg::kRefresh: {
      tokens_.erase(*token);
      auto* reply = down.mutable_refresh_reply();
      reply->set_token(IssueToken(userId));
      reply->set_expire_in(7200);
      break;
    }
    case api::up_msg::kProfile: {
      auto* reply = down.mutable_profile_reply();
      reply->set_user_id(userId);
      reply->set_nickname("player" + std::to_string(userId));
      reply->set_status(1);
      reply->set_create_at("2026-01-01 08:00:00");
      break;
    }
    case api::up_msg::kLogout:
      tokens_.erase(*token);
      down.mutable_logout_reply();
      break;
    case api::up_msg::kProgressGetKey:
      down.mutable_progress_get_key_reply()->set_server_key(progress_[userId].serverKey);
      break;
    case api::up_msg::kProgressFetch: {
      const Progress& p = progress_[userId];
      auto* reply = down.mutable_progress_fetch_reply();
      reply->set_server_key(p.serverKey);
      *reply->mutable_snapshot() = p.copy;
      reply->mutable_snapshot()->set_server_key(p.serverKey);
      break;
    }
    case api::up_msg::kProgressMerge:
      down = Merge(userId, up.progress_merge());
      break;
    default:  // the quiz is not kept here: an empty reply of the case
      if (const auto* field = api::down_msg::descriptor()->FindFieldByNumber(up.data_case()))
        down.GetReflection()->MutableMessage(&down, field);
  }
  return {.message = std::move(down)};
}

api::down_msg LoopbackBackend::Register(const api::register_device& request) {
  api::down_msg down;
  auto* reply = down.mutable_register_device_reply();
  if (request.device_id().empty()) {
    reply->set_result(api::fail);
    return down;
  }
  auto it = std::find_if(accounts_.begin(), accounts_.end(), [&](const auto& entry) {
    return entry.second.deviceId == request.device_id();
  });
  if (it == accounts_.end()) {
    std::uint64_t id = kFirstUserId + accounts_.size();
    it = accounts_.emplace(id, Account{id, engine::Guid::NewGuid(), request.device_id()}).first;
  }
  reply->set_user_id(it->second.userId);
  reply->set_uuid(it->second.uuid);
  return down;
}

api::down_msg LoopbackBackend::LoginDevice(const api::login_device& request) {
  api::down_msg down;
  auto* reply = down.mutable_login_device_reply();
  auto it = accounts_.find(request.user_id());
  if (it == accounts_.end() || it->second.uuid != request.uuid() ||
      it->second.deviceId != request.device_id()) {
    reply->set_result(api::fail);
    return down;
  }
  reply->set_user_id(it->second.userId);
  reply->set_uuid(it->second.uuid);
  reply->set_token(IssueToken(it->second.userId));
  reply->set_expire_in(7200);
  return down;
}

api::down_msg LoopbackBackend::Merge(std::uint64_t userId, const api::progress_merge& request) {
  api::down_msg down;
  auto* reply = down.mutable_progress_merge_reply();
  Progress& p = progress_[userId];
  if (request.delta_id().empty()) {
    reply->set_result(api::fail);
  } else if (p.mergedDeltaIds.insert(request.delta_id()).second) {
    MergeInto(p.copy, request.delta());
    ++p.serverKey;
    reply->set_applied(true);
  }
  reply->set_server_key(p.serverKey);
  return down;
}

std::string LoopbackBackend::IssueToken(std::uint64_t userId) {
  std::string token = "tok-" + engine::Guid::NewGuid();
  tokens_[token] = userId;
  ++tokensIssued_;
  return token;
}

std::optional<LoopbackBackend::Account> LoopbackBackend::AccountOf(
    std::string_view deviceId) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, account] : accounts_)
    if (account.deviceId == deviceId) return account;
  return std::nullopt;
}

std::size_t LoopbackBackend::AccountCount() const {
  std::lock_guard lock(mutex_);
  return accounts_.size();
}

std::size_t LoopbackBackend::TokensIssued() const {
  std::lock_guard lock(mutex_);
  return tokensIssued_;
}

void LoopbackBackend::RevokeTokens() {
  std::lock_guard lock(mutex_);
  tokens_.clear();
}

void LoopbackBackend::SetServerCopy(std::uint64_t userId, api::player_progress_snapshot copy,
                                    std::uint64_t serverKey) {
  std::lock_guard lock(mutex_);
  progress_[userId].copy = std::move(copy);
  progress_[userId].serverKey = serverKey;
}

api::player_progress_snapshot LoopbackBackend::ServerCopy(std::uint64_t userId) const {
  std::lock_guard lock(mutex_);
  auto it = progress_.find(userId);
  return it == progress_.end() ? api::player_progress_snapshot{} : it->second.copy;
}

std::uint64_t LoopbackBackend::ServerKey(std::uint64_t userId) const {
  std::lock_guard lock(mutex_);
  auto it = progress_.find(userId);
  return it == progress_.end() ? 0 : it->second.serverKey;
}

}  // namespace game::testing
