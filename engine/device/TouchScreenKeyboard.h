#pragma once
// The on-screen keyboard: one at a time, opened by a screen that wants a
// line of text. While open it takes each frame's typed text (the window feeds
// it from its text input, tests through InputDriver::Type); '\b' deletes the
// last character, '\n' or '\r' finishes it.
//
//   keyboard = engine::TouchScreenKeyboard::Open("", engine::TouchScreenKeyboard::Type::EmailAddress);
//   if (keyboard && keyboard->status() == engine::TouchScreenKeyboard::Status::Done) Use(keyboard->text());
//   keyboard.reset();  // letting go closes it
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TouchScreenKeyboard {
 public:
  enum class Type { Default, EmailAddress };
  enum class Status { Visible, Done, Canceled, LostFocus };

  // Opens a keyboard with `text` already typed; an open one loses focus.
  static std::shared_ptr<TouchScreenKeyboard> Open(std::string text = {}, Type type = Type::Default);
  // Whether a keyboard is open and taking text.
  static bool visible();

  const std::string& text() const { return text_; }
  Type type() const { return type_; }
  Status status() const { return status_; }
  bool active() const { return status_ == Status::Visible; }
  // Closing from code cancels it; the text typed so far stays readable.
  void Close();

  // Applies typed text as the keyboard would.
  void Feed(std::string_view typed);

  ~TouchScreenKeyboard();

 private:
  TouchScreenKeyboard(std::string text, Type type) : text_(std::move(text)), type_(type) {}
  void Finish(Status status);

  std::string text_;
  Type type_;
  Status status_ = Status::Visible;
};

}  // namespace engine
