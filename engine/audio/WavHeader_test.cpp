/*
 * Builds small WAV files in memory, some with lengths that do not fit, and checks which ones
 * WavHeader::Check refuses and why. Le32 writes a number, Chunk puts an id and a length before a
 * body, and Wav wraps the chunks in a RIFF header; one loop then runs the table of cases.
 */
#include "engine/audio/WavHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using engine::WavHeader;

namespace {

std::string Le32(std::uint32_t n) {
  return {char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
}

// The length is written as declared, whatever the body holds, so a case can claim more than
// follows. Padding is up to the caller too: the LIST case declares 3 bytes and passes 4.
std::string Chunk(const std::string& id, std::uint32_t declared, const std::string& body) {
  return id + Le32(declared) + body;
}

// The RIFF size counts the 4 bytes of "WAVE" and the chunks; Check does not read it.
std::string Wav(const std::string& chunks) { return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks; }

const std::string kFmt = Chunk("fmt ", 16, std::string(16, '\1'));

TEST(WavHeader, ChunkLengthsAreCheckedAgainstTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
    const char* reason;  // a part of the refusal's text
  };
  const Case cases[] = {
      {"whole", Wav(kFmt + Chunk("data", 4, "abcd")), true, ""},
      {"odd chunk padded", Wav(kFmt + Chunk("LIST", 3, std::string("abc\0", 4)) + Chunk("data", 2, "ab")), true, ""},
      {"data claims 4 GB", Wav(kFmt + Chunk("data", 0xffffffff, "")), false, "4294967295"},
      {"data one byte long", Wav(kFmt + Chunk("data", 5, "abcd")), false, "\"data\""},
      {"fmt claims more", Wav(Chunk("fmt ", 400, std::string(16, '\1'))), false, "\"fmt \""},
      {"no data chunk", Wav(kFmt), false, "ends before"},
      {"cut inside a header", Wav(kFmt + "dat"), false, "ends before"},
      {"a chunk after the data claims more", Wav(kFmt + Chunk("data", 2, "ab") + Chunk("LIST", 99, "")),
       false, "\"LIST\""},
      {"a short tail after the data", Wav(kFmt + Chunk("data", 2, "ab") + "xyz"), true, ""},
      {"no RIFF header, data claims 4 GB", "WAVE" + kFmt + Chunk("data", 0xfeff0120, "xy"), false,
       "4278124832"},
      {"no RIFF header, whole", "WAVE" + kFmt + Chunk("data", 2, "xy"), true, ""},
      {"not a WAV", "OggS and more", true, ""},
      {"empty", "", true, ""},
  };
  for (const Case& c : cases) {
    // New for each case, so a reason cannot carry over from the one before.
    std::string why;
    EXPECT_EQ(WavHeader::Check(c.bytes, &why), c.accepted) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

}  // namespace
