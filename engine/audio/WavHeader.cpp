#include "engine/audio/WavHeader.h"

#include <cstdint>

namespace engine {
namespace {

std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

bool WavHeader::IsWav(std::string_view bytes) {
  return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

bool WavHeader::Check(std::string_view bytes, std::string* error) {
  if (!IsWav(bytes)) return true;
  std::size_t at = 12;
  while (true) {
    if (bytes.size() - at < 8) return Fail(error, "the WAV file ends before its data chunk");
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t length = Le32(bytes, at + 4);
    const std::uint64_t left = bytes.size() - at - 8;
    if (length > left)
      return Fail(error, "the WAV chunk \"" + std::string(id) + "\" declares " +
                             std::to_string(length) + " bytes, the file has " +
                             std::to_string(left) + " after its header");
    if (id == "data") return true;
    at += 8 + length + (length & 1);  // chunks are padded to even lengths
    if (at > bytes.size()) return Fail(error, "the WAV file ends inside a chunk's padding");
  }
}

}  // namespace engine
