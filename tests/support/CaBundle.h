#pragma once
// One CA bundle that trusts several loopback servers at once (each makes its
// own throwaway CA), for tests where the game talks to all of them.
//
//   auto bundle = engine::testing::WriteCaBundle(dir / "ca.pem", {a.CaBundlePath(),
//   b.CaBundlePath()}); engine::Settings::Set("caBundle", bundle);
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace engine::testing {

inline std::string WriteCaBundle(const std::filesystem::path& file,
                                 std::initializer_list<std::string> pemFiles) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& pem : pemFiles) {
    std::ifstream in(pem, std::ios::binary);
    out << in.rdbuf() << '\n';
  }
  return file.string();
}

}  // namespace engine::testing
