/*
 * Holds the button entry list and shows one entry on a button. Configure cross-fades the picture,
 * sets the caption and then starts the badge of the entry's kind; Home and Settings have none. The
 * injector must be in the button before that, because EnableBadge passes it on to the badge view.
 */
#include "shell/hud/new_home_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"
#include "shell/localization/localization_service.h"

std::shared_ptr<const NewHomeButtonSettings::Entry> NewHomeButtonSettings::GetEntry(int index) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return nullptr;
  return Entries[index];
}

void NewHomeButtonSettings::Remove(NewHomeButtonType type) {
  // Later entries move down, so an index taken earlier may point to another entry.
  std::erase_if(Entries, [type](const auto& entry) { return entry && entry->ButtonType == type; });
}

int NewHomeButtonSettings::IndexOf(NewHomeButtonType type) const {
  for (int i = 0; i < static_cast<int>(Entries.size()); ++i)
    if (Entries[i] && Entries[i]->ButtonType == type) return i;
  return -1;
}

void NewHomeButton::Configure(const NewHomeButtonSettings::Entry& entry) {
  // Compares sprite pointers; on a match the caption and badge stay as they are too.
  if (_setup && _targetSprite == entry.Sprite) return;
  _setup = true;
  if (InboxAmount) InboxAmount->SetEnabled(false);
  if (_missionsAmount) _missionsAmount->SetEnabled(false);
  if (_notificationHudView) _notificationHudView->SetActive(false);

  _targetSprite = entry.Sprite;
  if (_buttonImage) {
    // Stops an earlier fade before its callback can put the old sprite in.
    _fade.Kill();
    auto image = _buttonImage;
    auto sprite = entry.Sprite;
    _fade = engine::tweens::Sequence();
    // The sprite changes at zero alpha, 0.2 s in, and the whole fade takes 0.4 s.
    _fade.Append(engine::tweens::Fade(*image, 0.f, FadeSeconds))
        .AppendCallback([image, sprite] {
          if (image) image->sprite = sprite;
        })
        .Append(engine::tweens::Fade(*image, 1.f, FadeSeconds));
  }
  Localize(entry);

  switch (entry.ButtonType) {
    case NewHomeButtonType::Inbox: EnableBadge(InboxAmount.Get()); break;
    case NewHomeButtonType::Wheel: EnableBadge(SpinAmount.Get()); break;
    case NewHomeButtonType::Missions: EnableBadge(_missionsAmount.Get()); break;
    case NewHomeButtonType::Home:
    case NewHomeButtonType::Settings: break;
  }
}

void NewHomeButton::EnableBadge(NotificationView* view) {
  if (_notificationHudView) _notificationHudView->SetActive(true);
  if (!view) return;
  if (_injector) _injector->Inject(*view);
  // Off and on again, so the refresh starts now with the injected fields.
  view->SetEnabled(false);
  view->SetEnabled(true);
}

void NewHomeButton::Localize(const NewHomeButtonSettings::Entry& entry) {
  if (_buttonText) _buttonText->text = L::Format(entry.TitleKey);
}
