#include "engine/util/Guid.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool FillRandom(std::array<unsigned char, 16>& bytes) {
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1) return true;
  // OpenSSL's pool can fail to seed in odd sandboxes; the kernel's is the
  // same quality, so fall back to it before giving up.
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n <= 0) return false;
    filled += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string Guid::NewGuid() {
  std::array<unsigned char, 16> bytes{};
  if (!FillRandom(bytes)) {
    Log::Error("[Guid] No random source available");
    return std::string(32, '0');
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

bool Guid::IsGuid(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace engine
