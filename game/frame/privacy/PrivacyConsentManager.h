#pragma once
// The process-wide record of privacy consent: the flag of this run and the
// stored key "PrivacyPolicyAgreed", whose presence alone counts as consent.
//
//   if (!PrivacyConsentManager::CanCollectDeviceInfo()) return;  // warns
//   PrivacyConsentManager::SetConsentGranted(true);              // the privacy dialog
//   bool asked = PrivacyConsentManager::HasConsent();
#include <string_view>

#include "game/frame/store/PlayerPrefsKeys.h"

namespace game::frame {

class PrivacyConsentManager {
 public:
  static constexpr std::string_view kAgreedKey = PlayerPrefsKeys::PRIVACY_POLICY_AGREED;

  // Granted in this run, or the stored key exists.
  static bool HasConsent();
  static void SetConsentGranted(bool granted);
  // Clears the run's flag only; the stored key stays.
  static void ResetConsent();
  // HasConsent, with a warning when it is false: the gate for device facts.
  static bool CanCollectDeviceInfo();

 private:
  inline static bool s_consentGranted = false;
};

}  // namespace game::frame
