#pragma once
// The format and size a PNG or JPEG declares, read from its bytes without
// decoding a pixel, so that oversized or broken pictures are refused cheaply.
//
//   std::string why;
//   auto header = engine::ImageHeader::Read(bytes, &why);
//   if (!header || header->width > limit) Refuse(why);
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct ImageHeader {
  enum class Format { Png, Jpeg };

  Format format = Format::Png;
  int width = 0;
  int height = 0;

  // The format the signature names, if it is one of the two.
  static std::optional<Format> Sniff(std::span<const std::uint8_t> bytes);
  static const char* NameOf(Format f) { return f == Format::Png ? "PNG" : "JPEG"; }

  // The signature picks the format. A PNG must open with its IHDR and have
  // whole chunks up to IEND; a JPEG must have a frame header (SOFn) before its
  // first scan and whole segments up to its end marker. Otherwise nullopt and
  // a reason in `error`.
  static std::optional<ImageHeader> Read(std::span<const std::uint8_t> bytes,
                                         std::string* error = nullptr);
};

}  // namespace engine
