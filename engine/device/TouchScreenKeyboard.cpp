#include "engine/device/TouchScreenKeyboard.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/InputService.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// The keyboard taking text; a raw pointer cleared by its destructor.
TouchScreenKeyboard* open = nullptr;

// Hands the frame's typed text to the open keyboard, after InputService has
// taken in the frame's events.
class KeyboardFeed final : public EngineService {
 public:
  void OnInput() override {
    if (!open || !Engine::HasCurrent()) return;
    const std::string& typed = Engine::Current().Service<InputService>().inputString();
    if (!typed.empty()) open->Feed(typed);
  }
};

}  // namespace

template <>
struct ServiceRank<KeyboardFeed> {
  static constexpr int value = 25;
};

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, Type type) {
  if (open) open->Finish(Status::LostFocus);
  std::shared_ptr<TouchScreenKeyboard> keyboard(new TouchScreenKeyboard(std::move(text), type));
  open = keyboard.get();
  if (Engine::HasCurrent()) Engine::Current().Service<KeyboardFeed>();
  return keyboard;
}

bool TouchScreenKeyboard::visible() { return open != nullptr; }

TouchScreenKeyboard::~TouchScreenKeyboard() {
  if (open == this) open = nullptr;
}

void TouchScreenKeyboard::Close() { Finish(Status::Canceled); }

void TouchScreenKeyboard::Finish(Status status) {
  if (status_ != Status::Visible) return;
  status_ = status;
  if (open == this) open = nullptr;
}

void TouchScreenKeyboard::Feed(std::string_view typed) {
  if (!active()) return;
  std::u16string units = Strings::ToUtf16(text_);
  std::size_t run = 0;  // start of the printable bytes not yet taken
  auto take = [&](std::size_t end) {
    units += Strings::ToUtf16(typed.substr(run, end - run));
    run = end + 1;
  };
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto c = static_cast<unsigned char>(typed[i]);
    if (c >= 0x20 && c != 0x7F) continue;
    take(i);
    if (c == '\n' || c == '\r') {
      text_ = Strings::FromUtf16(units);
      Finish(Status::Done);
      return;
    }
    // Backspace removes one character, a surrogate pair whole; other control keys type nothing.
    if (c == '\b' && !units.empty()) {
      const bool low = units.back() >= 0xDC00 && units.back() <= 0xDFFF;
      units.pop_back();
      if (low && !units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    }
  }
  take(typed.size());
  text_ = Strings::FromUtf16(units);
}

}  // namespace engine
