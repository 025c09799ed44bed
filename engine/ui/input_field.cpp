/*
 * Filters, edits and shows a field's UTF-8 text. Text enters through Set, which replaces it whole,
 * or Append, which extends it; both decode it, pass each code point through Accepts and stop at
 * characterLimit. A change is stored in text_, shown through ShowText and then announced by
 * onValueChanged. ActivateInputField starts an edit by saving text_ in before_,
 * DeactivateInputField ends it, and OnUpdateSelected handles keys only in between, while focused_
 * is set.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui_events/event_system.h"

namespace engine {

namespace {

// Reads one UTF-8 code point at i (advancing i); U+FFFD for a broken sequence.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
  // start a sequence, which is consumed alone so that callers' loops advance.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0) {
    ++i;
    return 0xFFFD;
  }
  // The mask narrows with the length: 0x1F, 0x0F, 0x07 for one, two, three extra bytes. For C3 A9,
  // 0xC3 leaves 3, and (3 << 6) | 0x29 gives U+00E9.
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  ++i;
  for (int k = 0; k < extra; ++k, ++i) {
    // i stays on the byte that broke the sequence, so the next call decodes it afresh.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t CodePointCount(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    NextCodePoint(s, i);
    ++n;
  }
  return n;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0xC0; }

}  // namespace

void InputField::VisitReferences(ReferenceVisitor& visit) {
  Selectable::VisitReferences(visit);
  visit("textComponent", textComponent);
  visit("placeholder", placeholder, false);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

// Callers pass the text accepted so far and its length in code points, so a minus sign fits only
// at the very start and a second decimal point is refused.
bool InputField::Accepts(char32_t ch, std::size_t position, const std::string& text) const {
  if (ch < 0x20 || ch == 0x7F) return false;  // control characters never enter the text
  switch (contentType) {
    case ContentType::IntegerNumber:
      return IsDigit(ch) || (ch == U'-' && position == 0 && text.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
      return IsDigit(ch) || (ch == U'-' && position == 0 && text.find('-') == std::string::npos) ||
             (ch == U'.' && text.find('.') == std::string::npos);
    case ContentType::Pin: return IsDigit(ch);
    case ContentType::Alphanumeric: return IsDigit(ch) || IsLetter(ch);
    case ContentType::Name: return IsLetter(ch) || ch == U' ' || ch == U'\'' || ch == U'-';
    case ContentType::EmailAddress:
      return IsDigit(ch) || IsLetter(ch) || ch == U'@' || ch == U'.' || ch == U'_' || ch == U'-' || ch == U'+';
    default: return true;
  }
}

void InputField::Set(const std::string& text, bool notify) {
  std::string filtered;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    // Only accepted characters count towards the limit: with IntegerNumber and a limit of 3,
    // "1a-234" becomes "123".
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    if (!Accepts(cp, count, filtered)) continue;
    AppendUtf8(filtered, cp);
    ++count;
  }
  // Compares after filtering, so input that filters down to the current text neither refreshes the
  // labels nor notifies.
  if (filtered == text_) return;
  text_ = std::move(filtered);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

// Masks with one star per code point, not per byte, and enables the placeholder only while the
// text is empty. OnEnable calls it too, since the labels may not match text_ yet.
void InputField::ShowText() {
  if (auto* label = textComponent.Get()) {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
      label->text.assign(CodePointCount(text_), '*');
    else
      label->text = text_;
  }
  if (auto* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::Append(const std::string& typed) {
  if (readOnly || typed.empty()) return;
  std::string next = text_;
  std::size_t count = CodePointCount(text_);
  bool changed = false;
  for (std::size_t i = 0; i < typed.size();) {
    const char32_t cp = NextCodePoint(typed, i);
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    if (!Accepts(cp, count, next)) continue;
    AppendUtf8(next, cp);
    ++count;
    changed = true;
  }
  // Input made up only of refused characters, such as control characters, must not raise
  // onValueChanged.
  if (!changed) return;
  text_ = std::move(next);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (readOnly || text_.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole code point goes: in
  // 61 C3 A9, end moves from 2 to 1 and "a" remains.
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) >> 6) == 2) --end;
  text_.erase(end);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  // Set before the selection call below: if that leads back here through OnSelect, the guard above
  // returns and before_ is kept.
  focused_ = true;
  before_ = text_;
  if (EventSystem* system = EventSystem::current(); system && system->currentSelectedGameObject() != &gameObject())
    system->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not fire
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

bool InputField::IsAnyFocused() {
  EventSystem* system = EventSystem::current();
  GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  auto field = selected->GetComponent<InputField>();
  return field && field->isFocused();
}

void InputField::OnSelect(BaseEventData& data) {
  Selectable::OnSelect(data);
  ActivateInputField();
  onSelect.Invoke(text_);
}

void InputField::OnDeselect(BaseEventData& data) {
  // Ends the edit first, so onEndEdit comes before onDeselect; after Return or Escape it has
  // already fired and is not repeated.
  DeactivateInputField();
  Selectable::OnDeselect(data);
  onDeselect.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit(BaseEventData&) {}

void InputField::OnUpdateSelected(BaseEventData& data) {
  if (!focused_) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // Restores before deactivating, so onEndEdit carries the restored text.
    Set(before_, true);
    DeactivateInputField();
    data.Use();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    data.Use();
    return;
  }
  // Runs before Append, so with both in one update the old last character goes, not the newly
  // typed one.
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  Append(Input::inputString());
  data.Use();
}

}  // namespace engine
