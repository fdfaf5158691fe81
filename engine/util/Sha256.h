#pragma once
// SHA-256 digests through OpenSSL's EVP interface.
//
//   std::string hex = engine::Sha256::Hex("abc");   // "ba7816bf..."
//   std::array<unsigned char, 32> raw = engine::Sha256::Digest(bytes);
//   bool same = engine::Sha256::Hex(a) == engine::Sha256::Hex(b);
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
 public:
  static constexpr std::size_t Size = 32;

  // All zeros (logged) when the digest cannot be computed.
  static std::array<unsigned char, Size> Digest(std::string_view data);
  // Empty when the digest cannot be computed, for callers with a fallback.
  static std::optional<std::array<unsigned char, Size>> TryDigest(std::string_view data);
  // Lower-case hexadecimal, 64 characters.
  static std::string Hex(std::string_view data);
};

}  // namespace engine
