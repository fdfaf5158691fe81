/*
 * Writes mono float samples as a 16-bit PCM WAV file. A 44-byte header and the samples go through
 * Put16 and Put32 into a ".part" file beside the target, which is then renamed into place.
 */
#include "engine/util/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shifts put the lowest byte first, as RIFF wants, whatever the host's byte order: 44100 (0xAC44)
// goes out as 44 AC 00 00.
void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                     char((v >> 24) & 0xff)};
  out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  out.write(b, 2);
}

}  // namespace

bool WavFile::Write(const std::filesystem::path& file, std::span<const float> samples,
                    int frequency) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::filesystem::path temp = file;
  temp += ".part";
  {
    // The enclosing block ends the stream's life, so the file is closed before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, with 2 bytes to a mono sample: 88200 at 44100 Hz.
    Put32(out, static_cast<std::uint32_t>(frequency) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Clamping first keeps the scaled value within 16 bits: 1.0 gives 32767, and -3.0 gives
    // -32767.
    for (float s : samples)
      Put16(out, static_cast<std::uint16_t>(
                     static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    if (!out) {
      Log::Error("[WavFile] Cannot write " + temp.string());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  if (error) Log::Error("[WavFile] Cannot move " + temp.string() + " to " + file.string());
  return !error;
}

}  // namespace engine
