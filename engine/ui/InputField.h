#pragma once
// A single-line text entry. A click (or selecting it) focuses it; while
// focused it takes the frame's typed text (engine::Input::inputString()):
// characters go at the end, '\b' deletes the last one, '\n' or '\r' ends
// editing. Text is checked against the content type and cut to
// characterLimit (UTF-16 units, 0: none), typed or set from code.
//
//   auto* age = obj->AddComponent<engine::ui::InputField>();
//   age->SetContentType(engine::ui::InputField::ContentType::IntegerNumber);
//   age->SetCharacterLimit(3); age->onEndEdit.AddListener([](const std::string& s) { Save(s); });
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Text;

class InputField : public Behaviour<InputField, Selectable>, public IPointerClickHandler {
 public:
  // Standard, Autocorrected and Password take any printable text; Password shows '*'s.
  enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
  };
  using OnChangeEvent = UIEvent<std::string>;
  using SubmitEvent = UIEvent<std::string>;

  OnChangeEvent onValueChanged;
  // When editing ends: submitted, deselected or deactivated (not when the object is disabled).
  SubmitEvent onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  Text* textComponent() const;
  void SetTextComponent(Text* t);
  // Shown only while the text is empty.
  Graphic* placeholder() const;
  void SetPlaceholder(Graphic* g);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Applies typed text as if it came from the keyboard this frame.
  void ProcessTyped(std::string_view typed);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool notify);
  bool Accepts(char32_t c, const std::u16string& current) const;
  std::u16string Filter(std::u16string_view in) const;
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool readOnly_ = false;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
