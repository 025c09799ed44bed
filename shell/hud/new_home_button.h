#pragma once
// The navigation buttons of the bar and of the home screen: their entries (a kind, a
// picture and a caption key), the editable entry list, and the button component that
// shows an entry with its badge.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/runtime/enum_table.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/injection/inject.h"
#include "foundation/injection/injector.h"
#include "shell/hud/notification_views.h"

enum class NewHomeButtonType : int { Home = 0, Inbox = 1, Wheel = 2, Missions = 3, Settings = 4 };
GAME_ENUM(NewHomeButtonType, GAME_ENUM_VALUE(Home), GAME_ENUM_VALUE(Inbox), GAME_ENUM_VALUE(Wheel),
          GAME_ENUM_VALUE(Missions), GAME_ENUM_VALUE(Settings))

class NewHomeButtonSettings {
 public:
  struct Entry {
    NewHomeButtonType ButtonType = NewHomeButtonType::Home;
    std::shared_ptr<const engine::Sprite> Sprite;
    std::string TitleKey;
  };

  // In button order; copies share the entry records.
  std::vector<std::shared_ptr<const Entry>> Entries;

  void Setup(const NewHomeButtonSettings& other) { Entries = other.Entries; }
  // The entry at that index, or none.
  std::shared_ptr<const Entry> GetEntry(int index) const;
  void Remove(NewHomeButtonType type);
  int IndexOf(NewHomeButtonType type) const;
};

class NewHomeButton : public engine::Component, public Injection::Injectable {
 public:
  static constexpr float FadeSeconds = 0.2f;

  engine::Ref<engine::GameObject> _notificationHudView;
  engine::Ref<engine::Image> _buttonImage;
  engine::Ref<engine::Label> _buttonText;
  engine::Ref<InboxNotificationView> InboxAmount;
  engine::Ref<MissionsNotificationView> _missionsAmount;
  engine::Ref<SpinsNotificationView> SpinAmount;

  // Shows the entry: the picture fades out and back in with the new sprite (nothing when
  // it already shows it), the caption and the badge of its kind.
  void Configure(const NewHomeButtonSettings::Entry& entry);
  void Localize(const NewHomeButtonSettings::Entry& entry);
  bool IsSetup() const { return _setup; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_notificationHudView", _notificationHudView);
    visit("_buttonImage", _buttonImage);
    visit("_buttonText", _buttonText);
    visit("InboxAmount", InboxAmount);
    visit("_missionsAmount", _missionsAmount);
    visit("SpinAmount", SpinAmount);
  }

 private:
  void EnableBadge(NotificationView* view);

  bool _setup = false;
  std::shared_ptr<const engine::Sprite> _targetSprite;
  engine::SequenceHandle _fade;
  Injection::Injector* _injector = nullptr;
  GAME_INJECT(Injection::Injectable, _injector)
};

GAME_TYPE_NAME(NewHomeButton, "NewHomeButton")
GAME_TYPE_NAME(NewHomeButtonSettings, "NewHomeButtonSettings")
