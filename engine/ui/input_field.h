#pragma once
// A one-line text field. Selecting it (a click) starts editing: typed text is appended
// (what the content type allows, up to characterLimit characters), Backspace removes the
// last character, Return ends the edit, Escape restores the text from before the edit.
// onValueChanged fires on every change, onEndEdit when editing stops (Return, Escape or
// deselection). IsAnyFocused answers "a text field is selected" (keyboard shortcuts of
// the level editor stand back then).
#include <string>

#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField final : public Copyable<InputField, Selectable>, public IPointerClickHandler,
                         public IUpdateSelectedHandler, public ISubmitHandler {
 public:
  enum class ContentType : int {
    Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5,
    EmailAddress = 6, Password = 7, Pin = 8,
  };

  Ref<Label> textComponent;
  Ref<Label> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  bool readOnly = false;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  // Fired when the field gains and loses the selection (with its text).
  UiEvent<const std::string&> onSelect;
  UiEvent<const std::string&> onDeselect;

  void VisitReferences(ReferenceVisitor& visit) override;
  void OnEnable() override;

  const std::string& text() const { return text_; }
  // Sets the text (filtered by the content type and the limit).
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Whether the current world's selected object is a text field being edited.
  static bool IsAnyFocused();

  // Whether the content type lets ch stand at position (in characters) of text.
  bool Accepts(char32_t ch, std::size_t position, const std::string& text) const;

  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnUpdateSelected(BaseEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

 private:
  void Set(const std::string& text, bool notify);
  void Append(const std::string& typed);
  void Backspace();
  void ShowText();
  std::string text_;
  std::string before_;
  bool focused_ = false;
};

}  // namespace engine
