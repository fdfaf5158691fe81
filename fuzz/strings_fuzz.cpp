// The string helpers, with the round trips they promise checked.
#include <cstdlib>

#include "engine/core/Strings.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::Strings;

void Check(bool ok) {
  if (!ok) std::abort();
}

// Two ints taken from the input's first bytes, so cuts reach every range.
int IntAt(std::string_view text, std::size_t at) {
  unsigned v = 0;
  for (std::size_t k = 0; k < 4 && at + k < text.size(); ++k)
    v = v << 8 | static_cast<unsigned char>(text[at + k]);
  return static_cast<int>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string_view text = fuzz::Text(data, size);
  std::u16string u = Strings::ToUtf16(text);
  std::string back = Strings::FromUtf16(u);
  // What comes back is well-formed, so it survives a round trip unchanged.
  Check(Strings::FromUtf16(Strings::ToUtf16(back)) == back);
  Check(Strings::Utf16Length(text) == static_cast<int>(u.size()));
  // Every code point read is one a valid shortest sequence spells out: no
  // overlong form, no surrogate, nothing past U+10FFFF.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t before = i;
    char32_t cp = Strings::NextCodePoint(text, i);
    Check(i > before && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF));
    std::string_view read = text.substr(before, i - before);
    Check(Strings::FromUtf16(Strings::ToUtf16(read)) == read || cp == 0xFFFD);
  }
  int start = IntAt(text, 0), length = IntAt(text, 4);
  std::string cut = Strings::Utf16Substring(text, start, length);
  Check(Strings::Utf16Length(cut) <= static_cast<int>(u.size()));
  (void)Strings::Utf16Substring(text, start % 64, length % 64);
  (void)Strings::ToUpperInvariant(text);
  (void)Strings::Trim(text);
  (void)Strings::Split(text, ',');
  (void)Strings::Replace(text.substr(0, 256), "a", "bb");
  int i;
  long long l;
  float f;
  double d;
  (void)Strings::TryParseInt(text, i);
  (void)Strings::TryParseLong(text, l);
  (void)Strings::TryParseFloat(text, f);
  (void)Strings::TryParseDouble(text, d);
  return 0;
}
