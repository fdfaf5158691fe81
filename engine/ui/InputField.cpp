/*
 * Keeps a text value that is filtered as it enters, whether set from code or typed. Set filters a
 * whole string and notifies at most once, while ProcessTyped applies characters one by one and
 * notifies after each change. Editing happens in UTF-16, which the character limit counts, and the
 * result is stored through Strings::FromUtf16. Focus gates typing, and ending it through
 * DeactivateInputField raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Code points of UTF-16 text, pairs joined.
template <class Fn>
void ForEachCodePoint(std::u16string_view s, Fn fn) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 becomes 1F600. A surrogate without its partner goes to
      // fn unchanged.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    fn(c);
  }
}

void Append(std::u16string& s, char32_t c) {
  if (c < 0x10000) {
    s += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    s += static_cast<char16_t>(0xD800 + (c >> 10));
    s += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// Removes both halves of a surrogate pair, so a backspace never leaves half a character behind.
void EraseLast(std::u16string& s) {
  if (s.empty()) return;
  bool pair = s.size() >= 2 && s.back() >= 0xDC00 && s.back() <= 0xDFFF &&
              s[s.size() - 2] >= 0xD800 && s[s.size() - 2] <= 0xDBFF;
  s.resize(s.size() - (pair ? 2 : 1));
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void InputField::SetCharacterLimit(int limit) {
  if (limit < 0) {
    Log::Error("[InputField] Character limit must not be negative, got " + std::to_string(limit));
    return;
  }
  characterLimit_ = limit;
  // Runs the current text through the filter again, so a lower limit cuts it at once and listeners
  // hear of the change.
  Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

// current is the text accepted so far, which decides whether a sign or a point may still come. For
// DecimalNumber, "1-2.3.4" becomes "12.34": the minus is not first and the second point is a
// repeat. Control characters are refused for every content type.
bool InputField::Accepts(char32_t c, const std::u16string& current) const {
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType_) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
      return true;
    case ContentType::IntegerNumber:
      return IsDigit(c) || (c == '-' && current.empty());
    case ContentType::DecimalNumber:
      return IsDigit(c) || (c == '-' && current.empty()) ||
             (c == '.' && current.find(u'.') == std::u16string::npos);
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Pin:
      return IsDigit(c);
    case ContentType::Name:
      return IsAsciiLetter(c) || c > 0x7F || c == ' ' || c == '\'';
    case ContentType::EmailAddress:
      return IsDigit(c) || IsAsciiLetter(c) ||
             (c < 0x80 && std::strchr("!#$%&'*+-/=?^_`{|}~@.", static_cast<int>(c)) != nullptr);
  }
  return false;
}

std::u16string InputField::Filter(std::u16string_view in) const {
  std::u16string out;
  ForEachCodePoint(in, [&](char32_t c) {
    std::size_t units = c < 0x10000 ? 1 : 2;
    // Skips a character that does not fit but keeps going, so a later, shorter one may still get
    // in. With limit 3, "ab", a surrogate pair and "c" give "abc".
    if (characterLimit_ > 0 && out.size() + units > static_cast<std::size_t>(characterLimit_))
      return;
    if (Accepts(c, out)) Append(out, c);
  });
  return out;
}

void InputField::Set(std::string_view text, bool notify) {
  std::string filtered = Strings::FromUtf16(Filter(Strings::ToUtf16(text)));
  // Compares after filtering, so input that filters down to the current text raises no event, and
  // a listener that sets the same text again does not loop.
  if (filtered == text_) return;
  text_ = std::move(filtered);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.Get()) {
    if (contentType_ == ContentType::Password) {
      std::string stars;
      // One star per code point, so a surrogate pair shows as a single star.
      ForEachCodePoint(Strings::ToUtf16(text_), [&](char32_t) { stars += '*'; });
      label->SetText(stars);
    } else {
      label->SetText(text_);
    }
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls this again returns at once and onEndEdit
  // fires once per edit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::ProcessTyped(std::string_view typed) {
  if (!focused_ || readOnly_ || typed.empty()) return;
  std::u16string current = Strings::ToUtf16(text_);
  bool submitted = false;
  ForEachCodePoint(Strings::ToUtf16(typed), [&](char32_t c) {
    // The loop cannot be broken from here, so the remaining characters are skipped after a line
    // end, or once a listener has taken the focus away.
    if (submitted || !focused_) return;
    if (c == '\n' || c == '\r') {
      submitted = true;
      return;
    }
    if (c == '\b') {
      if (current.empty()) return;
      EraseLast(current);
    } else {
      std::size_t units = c < 0x10000 ? 1 : 2;
      if (characterLimit_ > 0 && current.size() + units > static_cast<std::size_t>(characterLimit_))
        return;
      if (!Accepts(c, current)) return;
      Append(current, c);
    }
    // Text and label are updated before the event, so listeners see the new value in both.
    text_ = Strings::FromUtf16(current);
    UpdateLabel();
    onValueChanged.Invoke(text_);  // once per keystroke, like a keyboard
  });
  // Ends editing after the loop: "12\n3" typed into an empty field reports "12" and drops the 3.
  if (submitted) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  // Raises onEndEdit before the base class handles the deselection.
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::Update() {
  if (focused_) ProcessTyped(Input::inputString());
}

void InputField::OnDisable() {
  // Quietly: this runs while scenes unload, when listeners' targets may be gone.
  focused_ = false;
  Selectable::OnDisable();
}

Text* InputField::textComponent() const { return textComponent_.Get(); }

Graphic* InputField::placeholder() const { return placeholder_.Get(); }

}  // namespace engine::ui
