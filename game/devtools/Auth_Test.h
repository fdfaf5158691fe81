#pragma once
// The gateway test panel: fires each account request of the gateway client
// (or a fixed sequence of them), keeps its own copy of what the replies
// returned and logs every step. A raw request posts an up_msg and dumps the
// HTTP reply. Secrets show only masked; account replies are never dumped.
//
//   auto* panel = obj->AddComponent<game::devtools::Auth_Test>();
//   panel->StartRoutine(panel->TestAllInterfaces());
//   panel->RunCommand("检查缓存状态");
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "game/net/proto/api.pb.h"

namespace game::devtools {

class Auth_Test : public engine::Behaviour<Auth_Test> {
 public:
  using SuccessCallback = std::function<void(const api::down_msg&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  // Settings ("测试配置"). The phone and password come from the environment
  // (GAME_TEST_PHONE, GAME_TEST_PASSWORD), never from content.
  std::string baseUrl;
  std::string testDeviceId;
  std::string testPhone;
  std::string testPassword;
  std::string testUniqid = "test_uniqid_001";

  // Buttons ("UI测试按钮（可选）"), each optional.
  engine::Ref<engine::ui::Button> testRegisterDeviceBtn, testLoginDeviceBtn, testLoginPhoneBtn,
      testRefreshTokenBtn, testGetProfileBtn, testLogoutBtn, testAllBtn;

  // The panel's own cache of what the replies returned.
  std::uint64_t currentUserId = 0;
  std::string currentUuid;
  std::string currentToken;
  std::uint32_t currentExpireIn = 0;
  std::string currentProxyUrl;
  std::string currentPhone;
  std::string currentNickname;
  std::uint32_t currentStatus = 0;
  std::string currentCreateAt;

  Auth_Test();
  Auth_Test(const Auth_Test&) = default;
  void Start() override;

  engine::Routine TestRegisterDevice();
  engine::Routine TestLoginDevice();
  engine::Routine TestLoginPhone();
  engine::Routine TestRefreshToken();
  engine::Routine TestGetProfile();
  engine::Routine TestLogout();
  engine::Routine TestAllInterfaces();
  engine::Routine TestServerResponse();
  // Posts `up` with only Content-Type (and jwt-token when given); either callback may be empty.
  engine::Routine SendUpMsg(std::string url, api::up_msg up, std::string jwtToken,
                            SuccessCallback onSuccess, ErrorCallback onError);

  // "[HH:mm:ss] " + message.
  static void LogResult(std::string_view message);
  static void LogDetailedError(std::string_view error);
  // The reply's dump; the body never for a reply to an account request.
  static void LogHttpResponse(const engine::WebRequest& request, const api::up_msg* up);
  static std::string BuildHttpErrorReport(const engine::WebRequest* request, std::string_view url,
                                          const api::up_msg* up, std::string_view jwtToken,
                                          std::string_view reason);
  static std::string ToHexPreview(std::span<const std::uint8_t> data, std::size_t maxBytes);
  // Secret fields show masked in the message's text form.
  static void LogRequestDetails(std::string_view url, const google::protobuf::Message& request);
  static void LogResponseDetails(const google::protobuf::Message& response);
  static std::string MaskToken(std::string_view token);

  void CacheRegisterResponseFromProto(const api::register_device_reply& r);
  void CacheLoginResponseFromProto(const api::login_device_reply& r);
  void CacheLoginResponseFromProto(const api::login_phone_reply& r);
  void CacheProfileResponseFromProto(const api::profile_reply& r);
  void CacheRefreshResponseFromProto(const api::refresh_reply& r);
  void ClearCache();
  void ShowCachedData();
  void ShowCurrentStatus() { ShowCachedData(); }
  void CheckCacheStatus();
  void ClearResults();

  static std::string GenerateUniqueDeviceId();
  static std::string ComputeSHA256Hash(std::string_view text);
  std::string GetCurrentDeviceId();
  void RegenerateDeviceId();

  // Developer commands by label ("测试设备注册", "检查缓存状态", ...);
  // false for a label the panel does not know.
  bool RunCommand(std::string_view label);

 private:
  template <class Reply>
  struct RequestTest;
  template <class Reply>
  engine::Routine RunRequestTest(RequestTest<Reply> test);
  template <class Reply>
  void CacheLogin(const Reply& r);
  void InitializeUI();
  void CheckButtonBindings();
};

}  // namespace game::devtools
