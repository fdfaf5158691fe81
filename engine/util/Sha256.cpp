/*
 * Computes SHA-256 digests with OpenSSL's one-shot EVP call. TryDigest does the hashing, Digest
 * adds the logged fallback for callers that need a plain array, and Hex spells out what Digest
 * returns.
 */
#include "engine/util/Sha256.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::array<unsigned char, Sha256::Size>> Sha256::TryDigest(std::string_view data) {
  std::array<unsigned char, Size> out{};
  unsigned int length = 0;
  // EVP_Digest returns 1 on success. The written length is compared as well, so a partly filled
  // array is not returned.
  if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != Size)
    return std::nullopt;
  return out;
}

std::array<unsigned char, Sha256::Size> Sha256::Digest(std::string_view data) {
  if (auto digest = TryDigest(data)) return *digest;
  Log::Error("[Sha256] EVP_Digest failed");
  return {};
}

std::string Sha256::Hex(std::string_view data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  auto digest = Digest(data);
  std::string hex;
  hex.reserve(Size * 2);
  for (unsigned char byte : digest) {
    // High half first: byte 0xba becomes 'b', then 'a'.
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

}  // namespace engine
