// The gateway log's masking: whatever a secret holds (any bytes, any UTF-8),
// its masked form never shows it whole, and ends with its length.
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
  const int length = engine::Strings::Utf16Length(secret);
  const std::string tail = "…(" + std::to_string(length) + ")";
  if (!masked.ends_with(tail)) std::abort();
  // Up to 12 characters only the length shows; of a longer secret a beginning
  // shorter than the whole (compared as text: the bytes of a broken secret may
  // happen to match the ellipsis' own).
  const std::size_t shown = masked.size() - tail.size();
  if (length <= 12 ? shown != 0 : shown >= secret.size()) std::abort();
  (void)GatewayLog::TokenLen(secret);
  (void)GatewayLog::GeneratedName(secret);
  return 0;
}
