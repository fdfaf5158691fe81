#pragma once
// Standard Base64 (RFC 4648, with padding, no line breaks) over OpenSSL.
//
//   std::string text = engine::Base64::Encode("foobar");   // "Zm9vYmFy"
//   std::optional<std::string> bytes = engine::Base64::Decode(text);
//   if (!bytes) { /* not valid Base64 */ }
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Empty optional when the input is not padded Base64 of the standard
  // alphabet; surrounding whitespace is ignored.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
