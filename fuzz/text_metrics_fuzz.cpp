// The deterministic text-measure model, with and without rich-text tags.
#include "engine/render/TextMetrics.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string_view text = fuzz::Text(data, size);
  (void)engine::TextMetrics::Measure(text, 24, true);
  (void)engine::TextMetrics::Measure(text, 24, false);
  (void)engine::TextMetrics::StripRichText(text);
  // Offsets stop at 64, so a long input costs no more than 64 tag lookups; a shorter one ends at
  // its size, and no offset past the text is asked for.
  for (std::size_t i = 0; i < text.size() && i < 64; ++i) (void)engine::TextMetrics::TagAt(text, i);
  return 0;
}
