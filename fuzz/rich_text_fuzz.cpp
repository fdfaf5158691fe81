// Rich-text styling of the lines a layout shows.
#include "engine/core/Strings.h"
#include "engine/frontend/RichText.h"
#include "engine/render/TextMetrics.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string_view text = fuzz::Text(data, size);
  engine::RichText styled(text, true, engine::Color{1, 1, 1, 1});
  // The lines as a layout gives them: the visible text, split at breaks.
  for (const std::string& line :
       engine::Strings::Split(engine::TextMetrics::StripRichText(text), '\n'))
    (void)styled.NextLine(line);
  styled.Rewind();
  (void)styled.NextLine(text);
  engine::RichText plain(text, false, engine::Color{0, 0, 0, 1});
  (void)plain.NextLine(text);
  (void)engine::RichText::ParseColor(text);
  return 0;
}
