/*
 * Keeps the token, the identity and the address the token belongs to in step as replies arrive,
 * and writes the identity through to PlayerPrefs. Login and refresh replies pass through
 * TakeToken, which ties the token to the baseUrl of that moment; DropTokenIfHostChanged compares
 * that issuer with the current baseUrl and discards the token on a mismatch. Since baseUrl is a
 * public field and assigning it checks nothing, the comparison has to run before a token is sent.
 * Register and login replies store the identity, and RestoreIdentity reads it back after a
 * restart.
 */
#include "game/net/gateway/GatewaySession.h"

#include "engine/net/Url.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/net/gateway/GatewayLog.h"

#include <charconv>
#include <utility>

namespace game::net {

using frame::PlayerPrefsKeys;

namespace {

std::uint64_t ParseUserId(const std::string& text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit without an error, so "12ab" yields 12 with the end
  // pointer at 'a'; the end check turns that into 0. Empty and overflowing texts report an error
  // and also give 0, which HasIdentity counts as no identity.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// "scheme://host:port" with the default port filled in; empty for an address
// that does not parse or carries user info, so that such an address never
// counts as the gateway's host.
std::string Origin(std::string_view url) {
  auto parsed = engine::Url::Parse(url);
  return parsed && !parsed->hasUserInfo ? parsed->Origin() : std::string();
}

}  // namespace

bool GatewaySession::SameHost(std::string_view url, std::string_view other) {
  std::string a = Origin(url);
  // Two addresses that fail to parse both have an empty origin, and without the first test they
  // would count as the same host.
  return !a.empty() && a == Origin(other);
}

void GatewaySession::RestoreIdentity() {
  // A missing key leaves the field as it is instead of overwriting it with the default.
  if (engine::PlayerPrefs::HasKey(PlayerPrefsKeys::USER_ID))
    currentUserId = ParseUserId(engine::PlayerPrefs::GetString(PlayerPrefsKeys::USER_ID, "0"));
  if (engine::PlayerPrefs::HasKey(PlayerPrefsKeys::USER_UUID))
    currentUuid = engine::PlayerPrefs::GetString(PlayerPrefsKeys::USER_UUID, "");
  GatewayLog::Info("恢复持久化身份: UserId=" + std::to_string(currentUserId) +
                   ", Uuid=" + GatewayLog::Mask(currentUuid));
}

void GatewaySession::StoreIdentity() {
  engine::PlayerPrefs::SetString(PlayerPrefsKeys::USER_ID, std::to_string(currentUserId));
  engine::PlayerPrefs::SetString(PlayerPrefsKeys::USER_UUID, currentUuid);
  engine::PlayerPrefs::Save();
}

void GatewaySession::TakeToken(const std::string& token, std::uint32_t expireIn,
                               const std::string& proxyUrl) {
  currentToken = token;
  currentExpireIn = expireIn;
  currentProxyUrl = proxyUrl;
  // This is baseUrl as it stands when the reply is taken. If the address changed while the request
  // was under way, IssuedBy has to correct it.
  tokenIssuer_ = baseUrl;
}

void GatewaySession::DropToken(std::string_view why) {
  // With no token held there is no warning and loginAgain is not touched, so repeated calls log a
  // drop once. The identity stays in either case, ready for the next login.
  if (currentToken.empty()) return;
  currentToken.clear();
  loginAgain = true;
  GatewayLog::Warning(std::string(why) + "，已丢弃Token，下次请求前将重新登录");
}

void GatewaySession::DropTokenIfHostChanged() {
  if (!currentToken.empty() && !SameHost(baseUrl, tokenIssuer_))
    DropToken("网关地址已换到另一主机");
}

void GatewaySession::IssuedBy(std::string gatewayUrl) {
  // Set before the check, which reads it: a token from a host that baseUrl has since left is
  // dropped right here.
  tokenIssuer_ = std::move(gatewayUrl);
  DropTokenIfHostChanged();
}

void GatewaySession::SetToken(std::string_view token) {
  currentToken = std::string(token);
  loginAgain = false;
  tokenIssuer_ = baseUrl;
  GatewayLog::Info("已设置Token，长度=" + GatewayLog::TokenLen(currentToken));
}

void GatewaySession::ClearCachedAuth() {
  currentToken.clear();
  currentUuid.clear();
  currentProxyUrl.clear();
  currentPhone.clear();
  currentNickname.clear();
  currentCreateAt.clear();
  currentUserId = 0;
  currentExpireIn = 0;
  currentStatus = 0;
  tokenIssuer_.clear();
  // The stored keys go together with the fields; otherwise RestoreIdentity would bring the old
  // identity back at the next start.
  engine::PlayerPrefs::DeleteKey(PlayerPrefsKeys::USER_ID);
  engine::PlayerPrefs::DeleteKey(PlayerPrefsKeys::USER_UUID);
  engine::PlayerPrefs::Save();
  GatewayLog::Info("已清空缓存的鉴权与用户信息");
}

void GatewaySession::CacheRegisterResponseFromProto(const api::register_device_reply& reply) {
  // The start-up registers on every launch: a reply without a user id never
  // replaces the identity this installation already has.
  if (reply.user_id() == 0 && HasIdentity()) {
    GatewayLog::Warning("注册返回的UserId为0，保留已持久化的身份: UserId=" +
                        std::to_string(currentUserId) + ", Uuid=" + GatewayLog::Mask(currentUuid));
    return;
  }
  // A reply with user id 0 also gets here when no complete identity is held, and is then stored as
  // it came.
  currentUserId = reply.user_id();
  currentUuid = reply.uuid();
  StoreIdentity();
  GatewayLog::Info("缓存注册数据并持久化: UserId=" + std::to_string(currentUserId) +
                   ", Uuid=" + GatewayLog::Mask(currentUuid));
}

// The two login replies are separate generated types with the same accessors. The definition can
// stay in this file because both instantiations are made below.
template <class LoginReply>
void GatewaySession::CacheLogin(const LoginReply& reply, std::string_view kind) {
  // A reply with only a token keeps the identity the device already has.
  if (reply.user_id() != 0 || !reply.uuid().empty()) {
    // If either part is present both are taken, so an id from one reply is not paired with the
    // uuid of another.
    currentUserId = reply.user_id();
    currentUuid = reply.uuid();
  } else {
    GatewayLog::Warning(std::string(kind) + " reply carries no identity; the stored one is kept");
  }
  TakeToken(reply.token(), reply.expire_in(), reply.proxy_url());
  // Runs for a token-only reply too and then rewrites the identity already held.
  StoreIdentity();
  GatewayLog::Info("缓存登录数据(" + std::string(kind) +
                   ")并持久化: UserId=" + std::to_string(currentUserId) + ", Uuid=" + GatewayLog::Mask(currentUuid) +
                   ", TokenLen=" + GatewayLog::TokenLen(currentToken) +
                   ", ExpireIn=" + std::to_string(currentExpireIn));
}

void GatewaySession::CacheLoginResponseFromProto(const api::login_device_reply& reply) {
  CacheLogin(reply, "login_device");
}

void GatewaySession::CacheLoginResponseFromProto(const api::login_phone_reply& reply) {
  CacheLogin(reply, "login_phone");
}

void GatewaySession::CacheProfileResponseFromProto(const api::profile_reply& reply) {
  // Changes the id in memory only; the stored identity and the uuid are left alone.
  currentUserId = reply.user_id();
  currentPhone = reply.phone();
  currentNickname = reply.nickname();
  currentStatus = reply.status();
  currentCreateAt = reply.create_at();
  GatewayLog::Info("缓存用户资料: UserId=" + std::to_string(currentUserId) +
                   ", Phone=" + GatewayLog::Mask(currentPhone) +
                   ", Nickname=" + GatewayLog::Mask(currentNickname) +
                   ", Status=" + std::to_string(currentStatus));
}

void GatewaySession::CacheRefreshResponseFromProto(const api::refresh_reply& reply) {
  // Replaces the token, its expiry and the proxy address. The identity does not change, so nothing
  // is stored.
  TakeToken(reply.token(), reply.expire_in(), reply.proxy_url());
  GatewayLog::Info("缓存刷新结果: TokenLen=" + GatewayLog::TokenLen(currentToken) +
                   ", ExpireIn=" + std::to_string(currentExpireIn));
}

}  // namespace game::net
