/*
 * Checks the outer structure of a PNG or JPEG and takes the size from its header, skipping over
 * compressed data. Read picks the walker by signature: ReadPng steps from chunk to chunk until
 * IEND, ReadJpeg from marker to marker until the end marker, and neither looks at bytes after
 * that. Be16, Be32 and ChunkName check no bounds, so the walkers compare the bytes left with what
 * they need before each use.
 */
#include "engine/render/ImageHeader.h"

#include <cstring>

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(Bytes bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// Most significant byte first: 00 00 01 00 gives 256. The bytes are widened before shifting
// because a promoted int would overflow at << 24 for values from 0x80.
std::uint32_t Be32(Bytes b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

int Be16(Bytes b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

std::optional<ImageHeader> Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

// A chunk type for a message: its four letters, or a placeholder when they
// are not letters (a damaged file must not put control bytes in the log).
std::string ChunkName(Bytes b, std::size_t at) {
  std::string name(reinterpret_cast<const char*>(&b[at]), 4);
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "(unnamed)";
  return name;
}

std::optional<ImageHeader> ReadPng(Bytes b, std::string* error) {
  constexpr std::uint32_t kMaxChunk = 0x7FFFFFFF;  // the format's own limit
  ImageHeader header{ImageHeader::Format::Png};
  std::size_t pos = sizeof kPngSignature;
  for (bool first = true;; first = false) {
    // Each chunk opens with a 4-byte length and a 4-byte type. pos never passes b.size(), so the
    // subtraction cannot wrap.
    if (b.size() - pos < 8) return Refuse(error, "truncated: no IEND chunk");
    std::uint32_t length = Be32(b, pos);
    std::string name = ChunkName(b, pos + 4);
    if (length > kMaxChunk) return Refuse(error, "chunk " + name + " has a bad length");
    // The extra 4 bytes are the checksum after the data; it must be present, but its value is not
    // checked.
    if (b.size() - pos - 8 < std::size_t{length} + 4)
      return Refuse(error, "truncated in chunk " + name);
    if (first) {
      if (name != "IHDR" || length != 13) return Refuse(error, "no IHDR chunk first");
      std::uint32_t w = Be32(b, pos + 8), h = Be32(b, pos + 12);
      // The upper bound also makes the casts to int below lossless.
      if (w == 0 || h == 0 || w > kMaxChunk || h > kMaxChunk)
        return Refuse(error, "bad size " + std::to_string(w) + "x" + std::to_string(h));
      header.width = static_cast<int>(w);
      header.height = static_cast<int>(h);
    }
    // Length, type and checksum take 12 bytes beside the data, so after the 13-byte IHDR pos goes
    // from 8 to 33.
    pos += 12 + std::size_t{length};
    if (name == "IEND") return header;
  }
}

bool IsFrameMarker(std::uint8_t m) {
  // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC) that share the range.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Skips entropy-coded data from `pos` to the next marker's 0xFF, or to the
// end of `b` when the scan is cut short.
std::size_t SkipScan(Bytes b, std::size_t pos) {
  while (pos < b.size()) {
    if (b[pos] != 0xFF) {
      ++pos;
      continue;
    }
    if (pos + 1 >= b.size()) return b.size();
    std::uint8_t next = b[pos + 1];
    // FF 00 is a data byte of value FF, and D0 to D7 are restart markers inside the scan; neither
    // ends it.
    bool stuffed = next == 0x00, restart = next >= 0xD0 && next <= 0xD7;
    if (next == 0xFF)
      ++pos;  // fill byte before a marker
    else if (stuffed || restart)
      pos += 2;
    else
      return pos;
  }
  return pos;
}

std::optional<ImageHeader> ReadJpeg(Bytes b, std::string* error) {
  ImageHeader header{ImageHeader::Format::Jpeg};
  bool framed = false, scanned = false;
  // Starts after FF D8; the signature's third byte, FF, opens the first marker.
  std::size_t pos = 2;
  while (pos < b.size()) {
    if (b[pos] != 0xFF) return Refuse(error, "no marker at byte " + std::to_string(pos));
    while (pos < b.size() && b[pos] == 0xFF) ++pos;
    if (pos >= b.size()) break;
    std::uint8_t marker = b[pos++];
    if (marker == 0xD9) {
      if (!scanned) return Refuse(error, "no scan before the end marker");
      return header;
    }
    // Reading a length here would take the following bytes for a size and lose the marker chain.
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
    if (b.size() - pos < 2) break;
    // The length counts its own two bytes, hence the minimum of 2, and pos + length is the next
    // marker.
    std::size_t length = static_cast<std::size_t>(Be16(b, pos));
    if (length < 2 || b.size() - pos < length) return Refuse(error, "truncated in a segment");
    if (IsFrameMarker(marker) && !framed) {
      // The size fields end at pos + 7, so 8 bytes keep both reads inside the segment.
      if (length < 8) return Refuse(error, "short frame header");
      header.height = Be16(b, pos + 3);
      header.width = Be16(b, pos + 5);
      if (header.width == 0 || header.height == 0)
        return Refuse(error, "bad size " + std::to_string(header.width) + "x" +
                                 std::to_string(header.height));
      framed = true;
    }
    pos += length;
    if (marker == 0xDA) {
      if (!framed) return Refuse(error, "no frame header before the first scan");
      scanned = true;
      // Scan data carries no length and has to be searched for its end. The loop then goes on, as
      // a progressive file has several scans.
      pos = SkipScan(b, pos);
    }
  }
  return Refuse(error, framed ? "truncated: no end marker" : "no frame header");
}

}  // namespace

std::optional<ImageHeader::Format> ImageHeader::Sniff(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, kPngSignature)) return Format::Png;
  if (StartsWith(bytes, kJpegSignature)) return Format::Jpeg;
  return std::nullopt;
}

std::optional<ImageHeader> ImageHeader::Read(std::span<const std::uint8_t> bytes,
                                             std::string* error) {
  std::optional<Format> format = Sniff(bytes);
  if (!format) return Refuse(error, "not a PNG or JPEG image");
  return *format == Format::Png ? ReadPng(bytes, error) : ReadJpeg(bytes, error);
}

}  // namespace engine
