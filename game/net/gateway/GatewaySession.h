#pragma once
// The gateway client's session: the gateway address, the login token and the
// player's identity. The token lives in memory only and belongs to the host
// that issued it; the identity is also stored under "UserId" and "UserUuid".
//
//   GatewaySession& session = ProtobuffManager::Instance();  // the client holds one
//   session.CacheLoginResponseFromProto(reply);              // token, identity, stored
//   session.DropTokenIfHostChanged();                        // before each send
#include "game/net/proto/api.pb.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game::net {

class GatewaySession {
 public:
  void SetToken(std::string_view token);
  const std::string& GetToken() const { return currentToken; }
  // Empties the session and deletes the stored identity.
  void ClearCachedAuth();
  // Take a reply into the session (the identity is stored for register and login).
  void CacheRegisterResponseFromProto(const api::register_device_reply& reply);
  void CacheLoginResponseFromProto(const api::login_device_reply& reply);
  void CacheLoginResponseFromProto(const api::login_phone_reply& reply);
  void CacheProfileResponseFromProto(const api::profile_reply& reply);
  void CacheRefreshResponseFromProto(const api::refresh_reply& reply);

  // Reads the stored identity (a stored id that is not a number reads as 0).
  void RestoreIdentity();
  bool HasIdentity() const { return currentUserId != 0 && !currentUuid.empty(); }
  // Forgets the token, saying why; nothing when none is held.
  void DropToken(std::string_view why);
  // A token is only sent to the host that issued it.
  void DropTokenIfHostChanged();
  // The token now held came from `gatewayUrl`, whatever baseUrl says now.
  void IssuedBy(std::string gatewayUrl);

  // Same scheme, host and port; false when either address does not parse or
  // carries user info.
  static bool SameHost(std::string_view url, std::string_view other);

  std::string baseUrl;  // the gateway's address

  std::string currentToken;
  // True from a token the server refused (or a gateway host change) until the
  // next token: the next progress send logs in again instead of waiting.
  bool loginAgain = false;
  std::uint64_t currentUserId = 0;
  std::string currentUuid;
  std::uint32_t currentExpireIn = 0;
  std::string currentProxyUrl;
  std::string currentPhone;
  std::string currentNickname;
  std::uint32_t currentStatus = 0;
  std::string currentCreateAt;

 private:
  void StoreIdentity();
  void TakeToken(const std::string& token, std::uint32_t expireIn, const std::string& proxyUrl);
  template <class LoginReply>
  void CacheLogin(const LoginReply& reply, std::string_view kind);

  std::string tokenIssuer_;  // the gateway address the held token came from
};

}  // namespace game::net
