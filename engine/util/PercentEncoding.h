#pragma once
// RFC 3986 percent-encoding of UTF-8 text: unreserved characters
// (A-Z a-z 0-9 - . _ ~) are kept, every other byte becomes %XX (upper case).
//
//   engine::PercentEncoding::Encode("a b&ü");      // "a%20b%26%C3%BC"
//   engine::PercentEncoding::EncodeForm("a b&ü");  // "a+b%26%C3%BC" (form bodies)
//   engine::PercentEncoding::Decode("a%20b");      // "a b"
#include <string>
#include <string_view>

namespace engine {

class PercentEncoding {
 public:
  static std::string Encode(std::string_view text);
  // application/x-www-form-urlencoded: as Encode, but a space is '+'.
  static std::string EncodeForm(std::string_view text);
  // Malformed escapes ("%zz", a trailing "%") are kept as they are.
  static std::string Decode(std::string_view text);
  static std::string DecodeForm(std::string_view text);
};

}  // namespace engine
