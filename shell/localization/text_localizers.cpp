/*
 * Puts the text of a key on whatever can show it and repeats that when the language changes. Start
 * writes once and then subscribes; the event calls Refresh, which fetches the text through GetText
 * and hands it to SetLocalizedText, where the receiver is chosen. OnDestroy removes the
 * subscription again.
 */
#include "shell/localization/text_localizers.h"

#include "engine/core/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "shell/localization/localization_service.h"
#include "shell/localization/right_to_left_text_shaper.h"

namespace {

// Searches the host only while the handle is empty, so a component that was destroyed or added
// later is picked up on the next call. Returns null when the host has none.
template <class T>
T* Kept(engine::Ref<T>& kept, const engine::Component& host) {
  if (!kept) kept = host.gameObject().GetComponent<T>();
  return kept.Get();
}

// A label without a canvas counts as a screen label.
bool IsWorldSpace(const engine::Label& label) {
  const engine::Canvas* canvas = label.canvas();
  return canvas && canvas->renderMode == engine::RenderMode::WorldSpace;
}

void DropText(const std::string& text, const engine::Component& host) {
  engine::Log::Warning("No label to show the localized text \"" + text + "\" on " + host.gameObject().name());
}

}  // namespace

// An empty key is stored, but the label keeps its previous text, since Refresh returns early.
void ATextLocalizer::SetKey(std::string newKey) {
  key = std::move(newKey);
  Refresh();
}

void ATextLocalizer::Refresh() {
  if (key.empty()) return;
  SetLocalizedText(GetText(key));
}

void ATextLocalizer::Start() {
  Refresh();
  AddLanguageChangedListener();
}

void ATextLocalizer::OnDestroy() { RemoveLanguageChangedListener(); }

engine::Ref<engine::Label> GetLabel(const engine::Component& host) {
  return host.gameObject().GetComponentInChildren<engine::Label>(true);
}

// The first receiver present wins: custom target, label, button, toggle. On a button without a
// label below it the text is dropped with a warning, and a toggle on the same object is not tried.
void AStandardTextLocalizer::SetLocalizedText(const std::string& text) {
  if (target) {
    target->SetText(text);
  } else if (auto* label = Kept(textComponent, *this)) {
    label->text = text;
  } else if (auto* button = Kept(buttonComponent, *this)) {
    if (auto found = GetLabel(*button)) found->text = text; else DropText(text, *this);
  } else if (auto* toggle = Kept(toggleComponent, *this)) {
    if (auto found = GetLabel(*toggle)) found->text = text; else DropText(text, *this);
  } else {
    DropText(text, *this);
  }
}

void AGlyphTextLocalizer::SetLocalizedText(const std::string& text) {
  // The object's label is sorted by its canvas: into textComponent on a screen canvas, into
  // textComponent3d on a world-space one. The kind is checked again on each call, as the canvas
  // may have changed its mode since.
  if (!textComponent || IsWorldSpace(*textComponent)) {
    auto label = gameObject().GetComponent<engine::Label>();
    if (label && !IsWorldSpace(*label)) textComponent = label;
  }
  if (!textComponent3d) {
    auto label = gameObject().GetComponent<engine::Label>();
    if (label && IsWorldSpace(*label)) textComponent3d = label;
  }
  if (target) {
    target->SetText(text);
  } else if (textComponent) {
    textComponent->text = text;
  } else if (textComponent3d) {
    textComponent3d->text = text;
  } else if (auto* button = Kept(buttonComponent, *this)) {
    if (auto found = GetLabel(*button)) found->text = text; else DropText(text, *this);
  } else if (auto* toggle = Kept(toggleComponent, *this)) {
    if (auto found = GetLabel(*toggle)) found->text = text; else DropText(text, *this);
  } else {
    DropText(text, *this);
  }
}

engine::CultureInfo QMTextLocalizer::CultureInfo() const { return LocalizationService::GetCurrentCulture(); }

std::string QMTextLocalizer::GetText(const std::string& key) const {
  std::string text = LocalizationService::Instance().Localize(key);
  return RightToLeftTextShaper::Fix(text, LocalizationService::GetCurrentLanguage() == LocalizationConstants::Language::ar);
}

void QMTextLocalizer::AddLanguageChangedListener() {
  // The event may outlive this component's frame; the weak handle keeps a destroyed one silent.
  engine::Ref<QMTextLocalizer> self(this);
  // The pointer serves as the owner under which Remove finds this entry again; the callback itself
  // works through the handle.
  LocalizationService::Instance().LanguageChanged.Add(this, [self] {
    if (self) self->Refresh();
  });
}

void QMTextLocalizer::RemoveLanguageChangedListener() { LocalizationService::Instance().LanguageChanged.Remove(this); }
