/*
 * Feeds TextureData::Decode sound, unusual and damaged pictures, and checks either the size and
 * RGBA bytes or the start of the reason for refusal. Sound pictures come from TestImages, while
 * the helpers here put PNGs together chunk by chunk with matching lengths and checksums. The JPEG
 * cases are mostly cut or patched copies of an encoded picture. Random bytes come from fixed
 * seeds, so a failure can be repeated.
 */
#include "engine/render/TextureData.h"

#include <random>

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using engine::TextureData;
using engine::testing::TestImages;

namespace {

// The span borrows the string's bytes, so the string must outlive the Decode call. A temporary
// made in the same full expression does.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Highest byte first, as PNG stores its numbers: 8193 is 0x2001 and becomes 00 00 20 01.
std::string Be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The CRC-32 that PNG chunks carry, worked one bit at a time from the low end. `0u - (crc & 1)` is
// all ones when the low bit is set and zero otherwise, so the polynomial is mixed in only for a
// set bit.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Hand-made PNG pieces, so a test can damage exactly one part of a file.
const std::string kPngSignature = "\x89PNG\r\n\x1A\n";

// The length counts the data alone, but the checksum covers the type as well. An empty IEND is
// thus 4 + 4 + 0 + 4 = 12 bytes.
std::string Chunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// Bit depth is 8, and colour type 6 is RGBA. The data is 13 bytes, so the chunk is 25 and the
// signature with it 8 + 25 = 33: that is why the cases below use substr(33) to keep what follows a
// picture's header.
std::string Ihdr(std::uint32_t width, std::uint32_t height, int colourType = 6) {
  return Chunk("IHDR", Be32(width) + Be32(height) + std::string{8, char(colourType), 0, 0, 0});
}

// A zlib stream of one stored (uncompressed) block.
std::string Stored(const std::string& raw) {
  // Adler-32 of the uncompressed bytes, which ends a zlib stream: `a` is 1 plus the sum of the
  // bytes, `b` the sum of every `a` so far, both modulo 65521.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  // A stored block has a 16-bit length, so `raw` may hold at most 65535 bytes. The length goes low
  // byte first and then inverted: 5 bytes give 05 00 FA FF. The checksum after the data is highest
  // byte first instead.
  auto n = static_cast<std::uint16_t>(raw.size());
  return std::string{0x78, 0x01, 0x01, char(n), char(n >> 8), char(~n), char(~n >> 8)} + raw +
         Be32(b << 16 | a);
}

// `rows` are scanlines without their filter byte.
std::string PngOf(int width, int colourType, const std::vector<std::string>& rows,
                  const std::string& beforeData = "") {
  std::string raw;
  // Filter type 0 leaves a scanline as it is, so the bytes in `rows` are the pixel samples
  // themselves.
  for (const auto& row : rows) raw += '\0' + row;
  return kPngSignature + Ihdr(width, static_cast<std::uint32_t>(rows.size()), colourType) +
         beforeData + Chunk("IDAT", Stored(raw)) + Chunk("IEND", "");
}

std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// Offset of the first JPEG segment with `marker`, at its 0xFF.
std::size_t Segment(const std::string& jpeg, unsigned char marker) {
  std::size_t at = jpeg.find(std::string{'\xFF', char(marker)});
  EXPECT_NE(at, std::string::npos);
  return at;
}

TEST(TextureData, DecodesPngExactlyAndJpegToTheRightSize) {
  auto pixels = TestImages::Checker(5, 3);
  auto png = TextureData::Decode(Bytes(TestImages::Png(5, 3, pixels)));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 5);
  EXPECT_EQ(png->height, 3);
  EXPECT_EQ(png->rgba, pixels);

  // Lossy and without alpha: the size holds, and every pixel reads opaque.
  auto jpeg = TextureData::Decode(Bytes(TestImages::Jpeg(5, 3, pixels)));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 5);
  EXPECT_EQ(jpeg->height, 3);
  ASSERT_EQ(jpeg->rgba.size(), 5u * 3 * 4);
  for (std::size_t i = 3; i < jpeg->rgba.size(); i += 4) EXPECT_EQ(jpeg->rgba[i], 255);
}

TEST(TextureData, JpegKeepsItsColoursInRgbaOrder) {
  std::vector<std::uint8_t> pixels;
  // One flat colour over a whole 8x8 block comes through JPEG almost unchanged, so a tolerance of
  // 6 is enough. Red and blue swapped would be off by 200 - 90 = 110.
  for (int i = 0; i < 8 * 8; ++i) pixels.insert(pixels.end(), {200, 40, 90, 255});
  auto jpeg = TextureData::Decode(Bytes(TestImages::Jpeg(8, 8, pixels)));
  ASSERT_TRUE(jpeg);
  ASSERT_EQ(jpeg->rgba.size(), pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i)
    EXPECT_NEAR(jpeg->rgba[i], pixels[i], 6) << "byte " << i;
}

TEST(TextureData, DecodesOtherPngLayoutsToRgba) {
  struct Case {
    std::string name, png;
    std::vector<std::uint8_t> rgba;
  };
  // Layouts without alpha must gain 255 as every fourth byte, and a grey sample must be repeated
  // for red, green and blue. The grey row is given its length because its first byte is 0, which
  // would end a C string.
  for (const auto& c : std::vector<Case>{
           {"rgb",
            PngOf(2, 2, {"\x10\x20\x30\x40\x50\x60", "\x70\x80\x90\xA0\xB0\xC0"}),
            {0x10, 0x20, 0x30, 255, 0x40, 0x50, 0x60, 255, 0x70, 0x80, 0x90, 255, 0xA0, 0xB0, 0xC0,
             255}},
           {"grey",
            PngOf(3, 0, {std::string("\0\x7F\xFF", 3)}),
            {0, 0, 0, 255, 127, 127, 127, 255, 255, 255, 255, 255}},
           // An empty data chunk ahead of the real one is legal and skipped.
           {"empty IDAT first", PngOf(1, 6, {"\x01\x02\x03\x04"}, Chunk("IDAT", "")), {1, 2, 3, 4}},
       }) {
    SCOPED_TRACE(c.name);
    std::string why;
    auto image = TextureData::Decode(Bytes(c.png), &why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width * image->height * 4, static_cast<int>(c.rgba.size()));
    EXPECT_EQ(image->rgba, c.rgba);
  }
}

TEST(TextureData, RefusesWhatIsNotASoundPngOrJpeg) {
  std::string png = TestImages::Png(4, 4, TestImages::Checker(4, 4));
  // One pixel over the limit in width only, so the picture stays small, 8193 * 4 = 32772 bytes of
  // pixels, and the limit is what refuses it.
  std::string wide = TestImages::Png(TextureData::MaxDimension + 1, 1,
                                     TestImages::Checker(TextureData::MaxDimension + 1, 1));
  std::string jpeg = TestImages::Jpeg(16, 16, TestImages::Checker(16, 16));
  std::string head = kPngSignature + Ihdr(4, 4);
  std::string iend = Chunk("IEND", "");
  std::string garbage = Noise(60, 1);

  auto withJpegSize = [&](int width, int height) {
    std::string out = jpeg;
    std::size_t sof = Segment(out, 0xC0);
    // After the marker (2 bytes), the segment length (2) and the precision (1) come the height and
    // then the width, two bytes each, high byte first.
    out.replace(sof + 5, 4, {char(height >> 8), char(height), char(width >> 8), char(width)});
    return out;
  };
  // The first Huffman table's code counts (16 bytes after the class byte).
  auto withHuffmanCounts = [&](auto change) {
    std::string out = jpeg;
    std::size_t counts = Segment(out, 0xC4) + 5;
    change(reinterpret_cast<unsigned char*>(&out[counts]));
    return out;
  };
  // Same number of codes, all of length one: more codes than that length holds.
  std::string oversubscribed = withHuffmanCounts([](unsigned char* n) {
    // The total has to stay the same because one symbol per code follows the counts. With another
    // total the table would no longer fit its segment length, and a different fault would be
    // tested.
    for (int i = 1; i < 16; ++i) n[0] += n[i], n[i] = 0;
  });
  // These two counts alone make 510 codes, more than the 256 values a one-byte symbol can have.
  std::string tooManyCodes = withHuffmanCounts([](unsigned char* n) { n[14] = n[15] = 255; });

  struct Case {
    std::string name, bytes, reason;
  };
  // The checksum row changes the byte 13 from the end: IEND fills the last 12, so this is the last
  // checksum byte of the chunk before it. The rows with a replaced IHDR give it a right checksum,
  // so only the size can be at fault. The overlong chunk claims 65536 bytes where 60 of data
  // follow.
  for (const auto& c : std::vector<Case>{
           {"empty", "", "not a PNG or JPEG image"},
           {"gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG image"},
           {"text", "<html>503</html>", "not a PNG or JPEG image"},
           {"random bytes", Noise(4096, 7), "not a PNG or JPEG image"},
           {"over the byte limit", kPngSignature + std::string(TextureData::MaxBytes, '\0'),
            "image too large"},
           {"truncated png", png.substr(0, 40), "PNG decode failed"},
           {"too wide", wide, "PNG decode failed: 8193x1 is over the 8192 pixel limit"},
           {"claims 100000x100000", kPngSignature + Ihdr(100000, 100000) + png.substr(33),
            "PNG decode failed: 100000x100000 is over"},
           {"zero width", kPngSignature + Ihdr(0, 4) + png.substr(33),
            "PNG decode failed: bad size"},
           {"no IHDR", kPngSignature + png.substr(33), "PNG decode failed: no IHDR"},
           {"105 bytes, broken data and no end", head + Chunk("IDAT", garbage),
            "PNG decode failed"},
           {"broken compressed data", head + Chunk("IDAT", garbage) + iend, "PNG decode failed"},
           {"bad chunk checksum",
            png.substr(0, png.size() - 13) + char(png[png.size() - 13] ^ 0x5A) +
                png.substr(png.size() - 12),
            "PNG decode failed"},
           {"chunk longer than the file", head + Be32(0x10000) + "IDAT" + garbage,
            "PNG decode failed: truncated in chunk IDAT"},
           {"only an empty IDAT", head + Chunk("IDAT", "") + iend, "PNG decode failed"},
           {"random after the signature", kPngSignature + Noise(512, 3), "PNG decode failed"},
           {"bare jpeg marker", "\xFF\xD8\xFF\xE0", "JPEG decode failed"},
           {"jpeg cut in its tables", jpeg.substr(0, jpeg.size() / 2),
            "JPEG decode failed: truncated"},
           {"jpeg cut in its scan", jpeg.substr(0, jpeg.size() - 20),
            "JPEG decode failed: truncated: no end marker"},
           {"jpeg without a frame header",
            std::string("\xFF\xD8\xFF\xDA\x00\x02\x12\x34\xFF\xD9", 10),
            "JPEG decode failed: no frame header"},
           {"jpeg 60000x60000", withJpegSize(60000, 60000), "JPEG decode failed: 60000x60000"},
           {"jpeg zero height", withJpegSize(16, 0), "JPEG decode failed: bad size"},
           {"oversubscribed Huffman codes", oversubscribed, "JPEG decode failed"},
           {"Huffman table over 256 codes", tooManyCodes, "JPEG decode failed"},
           {"random after the start marker", "\xFF\xD8\xFF" + Noise(512, 5), "JPEG decode failed"},
       }) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(TextureData::Decode(Bytes(c.bytes), &why));
    // Searching back from position 0 can match only at the start, so `reason` is a prefix. A row
    // may stop at "PNG decode failed" and leave the decoder's own wording open.
    EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
  }
}

// Every cut of a good picture is refused, and damage anywhere either still
// decodes to the declared size or is refused with a reason; never a crash.
TEST(TextureData, SurvivesEveryCutAndFlippedByte) {
  std::string png = TestImages::Png(6, 5, TestImages::Checker(6, 5));
  std::string jpeg = TestImages::Jpeg(6, 5, TestImages::Checker(6, 5));
  for (const std::string* good : {&png, &jpeg}) {
    // Starts with no bytes at all and stops one short of the whole file, which would decode.
    for (std::size_t n = 0; n < good->size(); ++n) {
      std::string why;
      EXPECT_FALSE(TextureData::Decode(Bytes(good->substr(0, n)), &why)) << n;
      EXPECT_FALSE(why.empty()) << n;
    }
    for (std::size_t at = 0; at < good->size(); ++at) {
      std::string damaged = *good;
      // XOR with a nonzero value changes the byte whatever it was, so no round tests the undamaged
      // file.
      damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
      std::string why;
      // The damage may hit the size fields themselves, so the buffer is measured against the size
      // the image reports, not against 6x5.
      if (auto image = TextureData::Decode(Bytes(damaged), &why))
        EXPECT_EQ(image->rgba.size(), std::size_t(image->width) * image->height * 4) << at;
      else
        EXPECT_FALSE(why.empty()) << at;
    }
  }
}

}  // namespace
