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

// Where the chunks begin: after "RIFF", its size and "WAVE", or after a
// bare "WAVE" (a header some writers leave out, and decoders accept); 0
// for bytes that are no WAV.
std::size_t ChunksStart(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return 12;
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "WAVE") return 4;
  return 0;
}

}  // namespace

bool WavHeader::IsWav(std::string_view bytes) { return ChunksStart(bytes) != 0; }

bool WavHeader::Check(std::string_view bytes, std::string* error) {
  std::size_t at = ChunksStart(bytes);
  if (at == 0) return true;
  bool data = false;
  // Every whole chunk header is checked, those after the data too: a
  // decoder may read chunks in any order.
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t length = Le32(bytes, at + 4);
    const std::uint64_t left = bytes.size() - at - 8;
    if (length > left)
      return Fail(error, "the WAV chunk \"" + std::string(id) + "\" declares " +
                             std::to_string(length) + " bytes, the file has " +
                             std::to_string(left) + " after its header");
    data |= id == "data";
    at += 8 + length + (length & 1);  // chunks are padded to even lengths
    if (at >= bytes.size()) break;
  }
  return data || Fail(error, "the WAV file ends before its data chunk");
}

}  // namespace engine
