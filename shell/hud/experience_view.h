#pragma once
// The level, experience bar and experience multiplier, placed by the home screen and the
// score result screen. The bar follows the view model's experience; when a level is
// completed it fills up, empties and lets the level catch up before it fills to the new
// fraction.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "foundation/injection/inject.h"
#include "foundation/injection/injector.h"
#include "foundation/signals/callback.h"
#include "shell/economy_contracts/experience_calculator.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/widgets/countdown_timers.h"

class ExperienceView : public engine::Component, public Injection::Injectable {
 public:
  static constexpr float FillSeconds = 1.5f;
  static constexpr float SecondFillStart = 1.6f;

  engine::Ref<engine::Label> _levelText;
  engine::Ref<engine::Label> _experiencePercentage;
  engine::Ref<engine::Label> _experienceModifierText;
  engine::Ref<CountdownTimerNew> _doubleXpTimer;
  engine::Ref<engine::RectTransform> levelPosition;
  engine::Ref<engine::Image> UserImageCache;
  engine::Ref<engine::Image> _progressSprite;
  // Fill amounts of an empty and of a full bar.
  float _progressStartPadding = 0.f;
  float _progressEndPadding = 1.f;

  void Configure(Injection::Injector& injector);
  void UpdateView();
  void UpdateExperience(std::int64_t experience, bool animated);
  void SetLevel(int level);
  float experienceFill() const { return _experienceFill; }
  // "x6", "x4", "x3", "x2" or none.
  std::optional<std::string> MultiplierText();

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_levelText", _levelText);
    visit("_experiencePercentage", _experiencePercentage);
    visit("_experienceModifierText", _experienceModifierText);
    visit("_doubleXpTimer", _doubleXpTimer);
    visit("levelPosition", levelPosition);
    visit("UserImageCache", UserImageCache, false);
    visit("_progressSprite", _progressSprite);
  }

 private:
  void SetFill(float fill);
  void RefreshMultiplier();
  void ShowProfilePicture();

  float _experienceFill = 0.f;
  bool _configured = false;
  std::string _imageId;
  engine::SequenceHandle _animation;
  std::unique_ptr<Callback<std::int64_t, std::int64_t>> _experienceListener;
  std::unique_ptr<Callback<std::int32_t, std::int32_t>> _levelListener;
  std::unique_ptr<Callback<std::string>> _imageListener;

  std::shared_ptr<ViewModelController> _viewModel;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<IImageCacheService> _imageCacheService;
  // Shared: the view clears its anchor there when destroyed, possibly after the services.
  std::shared_ptr<HudControllerService> _hudController;
  std::shared_ptr<IExperienceCalculator> _experienceCalculator;
  GAME_INJECT(Injection::Injectable, _viewModel, _mainPlayer, _regularEventsModel, _backend, _imageCacheService,
              _hudController, _experienceCalculator)
};

GAME_TYPE_NAME(ExperienceView, "ExperienceView")
