/*
 * Wraps OpenSSL's block codec, sizing the output beforehand and checking the padding around it.
 */
#include "engine/util/Base64.h"

#include <openssl/evp.h>

#include "engine/core/Strings.h"

namespace engine {

std::string Base64::Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Rounds up to whole groups of three: 4 bytes need 4 * ((4 + 2) / 3) = 8 characters. The closing
  // NUL that OpenSSL writes lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  // Kept in a named string because text becomes a view into it.
  const std::string trimmed = Strings::Trim(text);
  text = trimmed;
  if (text.empty()) return std::string{};
  if (text.size() % 4 != 0) return std::nullopt;

  // EVP_DecodeBlock decodes padding as zero bytes and accepts '=' anywhere,
  // so padding is checked and trimmed here.
  std::size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text[text.size() - 2] == '=') ++padding;
  // A single '=' in the last place but one means the final character is not padding, as in "Zm=v".
  if (padding == 1 && text[text.size() - 2] == '=') return std::nullopt;
  if (text.substr(0, text.size() - padding).find('=') != std::string_view::npos)
    return std::nullopt;

  std::string out(text.size() / 4 * 3, '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  // The count still includes padding: "Zg==" yields 3 bytes, and dropping 2 leaves "f".
  if (written < 0 || static_cast<std::size_t>(written) != out.size()) return std::nullopt;
  out.resize(out.size() - padding);
  return out;
}

}  // namespace engine
