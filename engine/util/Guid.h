#pragma once
// Random identifiers: version-4 UUIDs from OpenSSL's CSPRNG, written as 32
// lower-case hex digits without dashes.
//
//   std::string id = engine::Guid::NewGuid();   // "3f2b9c0e4d1a4b7e9c...": 32 chars
//   bool ok = engine::Guid::IsGuid(id);
//   std::string other = engine::Guid::NewGuid();  // differs from id
#include <string>
#include <string_view>

namespace engine {

class Guid {
 public:
  static std::string NewGuid();
  // True for 32 lower-case hex digits.
  static bool IsGuid(std::string_view text);
};

}  // namespace engine
