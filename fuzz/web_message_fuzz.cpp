// Links the in-app web page sends back to the game ("app://close?x=1").
#include "engine/web/WebViewTypes.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::WebViewMessage message = engine::WebViewMessage::Parse(std::string(fuzz::Text(data, size)));
  for (const auto& [key, value] : message.args) (void)(key.size() + value.size());
  return 0;
}
