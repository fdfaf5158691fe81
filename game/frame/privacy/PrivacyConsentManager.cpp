/*
 * Answers whether consent exists from an in-memory flag first and the stored key second; nothing
 * here writes that key, so a grant made here lasts only for the process.
 */
#include "game/frame/privacy/PrivacyConsentManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::frame {

bool PrivacyConsentManager::HasConsent() {
  return s_consentGranted || engine::PlayerPrefs::HasKey(kAgreedKey);
}

// Passing false does not withdraw a stored key: HasConsent stays true.
void PrivacyConsentManager::SetConsentGranted(bool granted) {
  s_consentGranted = granted;
  engine::Log::Info(std::string("[PrivacyConsentManager] 隐私同意状态已更新: ") +
                    (granted ? "True" : "False"));
}

void PrivacyConsentManager::ResetConsent() {
  s_consentGranted = false;
  engine::Log::Info("[PrivacyConsentManager] 隐私同意状态已重置");
}

bool PrivacyConsentManager::CanCollectDeviceInfo() {
  if (HasConsent()) return true;
  engine::Log::Warning("[PrivacyConsentManager] 用户尚未同意隐私政策，不允许收集设备信息");
  return false;
}

}  // namespace game::frame
