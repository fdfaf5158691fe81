// The gateway log's masking: whatever a secret holds (any bytes, any UTF-8),
// its masked form never shows it whole, and says its length.
#include <cstdlib>
#include <string>

#include "engine/core/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "game/net/gateway/GatewayLog.h"

using game::net::GatewayLog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string secret(fuzz::Text(data, size));
  const std::string masked = GatewayLog::Mask(secret);
  // Four characters and the length are all it may show of a longer secret.
  if (engine::Strings::Utf16Length(secret) > 4 && masked.find(secret) != std::string::npos)
    std::abort();
  const std::string length = "(" + std::to_string(engine::Strings::Utf16Length(secret)) + ")";
  if (!masked.ends_with(length)) std::abort();
  (void)GatewayLog::TokenLen(secret);
  (void)GatewayLog::GeneratedName(secret);
  return 0;
}
