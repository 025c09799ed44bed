/*
 * Shows a player's level, progress and experience multiplier, and keeps them current through
 * signals from the view model. Configure injects the services, subscribes and paints the current
 * values without animation; from then on each experience change runs through UpdateExperience and
 * SetFill. SetFill is the one place that writes the shown fraction, so a new animation can start
 * from wherever the last one stood. OnDestroy undoes the subscriptions and the star anchor that
 * Configure set up.
 */
#include "shell/hud/experience_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

// Injection comes first, because everything after it reads the injected services. Each service may
// be null, and the part that depends on it is then skipped.
void ExperienceView::Configure(Injection::Injector& injector) {
  injector.Inject(*this);
  _configured = true;
  if (_hudController) _hudController->experienceStar = levelPosition;
  auto self = engine::Ref<ExperienceView>(this);
  if (_viewModel) {
    if (auto* experience = _viewModel->GetExperienceDelta()) {
      // The signal carries the shown and the next value. If they are equal there is nothing to
      // animate and the bar is set at once.
      _experienceListener = std::make_unique<Callback<std::int64_t, std::int64_t>>(
          [self](std::int64_t shown, std::int64_t next) {
            if (self) self->UpdateExperience(next, shown != next);
          });
      experience->ChangedSignal.AddListener(*_experienceListener);
    }
    if (auto* level = _viewModel->GetLevelDelta()) {
      _levelListener = std::make_unique<Callback<std::int32_t, std::int32_t>>([self](std::int32_t, std::int32_t next) {
        if (self) self->SetLevel(next);
      });
      level->ChangedSignal.AddListener(*_levelListener);
    }
  }
  ShowProfilePicture();
  UpdateView();
}

void ExperienceView::ShowProfilePicture() {
  if (!_backend || !_imageCacheService || !UserImageCache) return;
  // The id is kept because the cache signal reports updates for other pictures too, and the
  // listener reacts to this one only.
  _imageId = "fb_" + _backend->GetUserId();
  // A picture already in the cache is shown straight away. Otherwise the image keeps its sprite
  // until the signal below brings the id.
  if (auto picture = _imageCacheService->GetSprite(_imageId)) UserImageCache->sprite = picture;
  auto self = engine::Ref<ExperienceView>(this);
  _imageListener = std::make_unique<Callback<std::string>>([self](std::string id) {
    if (!self || id != self->_imageId || !self->UserImageCache) return;
    if (auto picture = self->_imageCacheService->GetSprite(id)) self->UserImageCache->sprite = picture;
  });
  _imageCacheService->CacheUpdatedForIdSignal.AddListener(*_imageListener);
}

void ExperienceView::UpdateView() {
  if (!_viewModel) return;
  if (auto* experience = _viewModel->GetExperienceDelta()) UpdateExperience(experience->Value(), false);
  if (auto* level = _viewModel->GetLevelDelta()) SetLevel(level->Value());
}

// Stops a running animation before it starts another, so two never write the fill at once. Without
// a calculator the target is 0.
void ExperienceView::UpdateExperience(std::int64_t experience, bool animated) {
  const float target = _experienceCalculator ? _experienceCalculator->CalculateLevelProgressPercentage(experience) : 0.f;
  _animation.Kill();
  if (!animated) {
    SetFill(target);
  } else {
    auto self = engine::Ref<ExperienceView>(this);
    auto getter = [self] { return self ? self->_experienceFill : 0.f; };
    auto setter = [self](const float& fill) {
      if (self) self->SetFill(fill);
    };
    _animation = engine::tweens::Sequence();
    float secondStart = 0.f;
    // A target below the shown fill is read as a completed level. From 0.8 to 0.3 the bar fills to
    // 1 in 1.5 s, drops to 0, and from 1.6 s on climbs to 0.3, ending at 3.1 s.
    if (target < _experienceFill) {
      // A level was completed: fill up, empty, let the level catch up.
      _animation.Append(engine::tweens::To(getter, setter, 1.f, FillSeconds)).AppendCallback([self] {
        if (!self) return;
        self->SetFill(0.f);
        if (self->_viewModel)
          if (auto* level = self->_viewModel->GetLevelDelta()) level->Update(true);
      });
      secondStart = SecondFillStart;
    }
    // After a wrap the second fill starts from the empty bar, whenever the tween reads its start.
    if (secondStart > 0.f)
      _animation.Insert(secondStart, engine::tweens::Value(0.f, target, FillSeconds, [self](float fill) {
        if (self) self->SetFill(fill);
      }));
    else
      _animation.Insert(0.f, engine::tweens::To(getter, setter, target, FillSeconds));
  }
  RefreshMultiplier();
}

// The percentage is rounded down, so 0.999 reads 99% and 100% appears only at a full bar. The
// image amount is spread between the paddings: with 0.04 and 1, a fill of 0.25 gives 0.28 while
// the text says 25%.
void ExperienceView::SetFill(float fill) {
  _experienceFill = fill;
  if (_experiencePercentage)
    _experiencePercentage->text = std::to_string(static_cast<int>(std::floor(fill * 100.f))) + "%";
  if (_progressSprite)
    _progressSprite->fillAmount = _progressStartPadding + (_progressEndPadding - _progressStartPadding) * fill;
}

void ExperienceView::SetLevel(int level) {
  if (_levelText) _levelText->text = std::to_string(level);
}

// The combinations are tested first, as a triple event alone would otherwise hide the x6. An
// event's factor is multiplied by the player's own 2, and a triple event wins over a double one.
std::optional<std::string> ExperienceView::MultiplierText() {
  const bool triple = _regularEventsModel && _regularEventsModel->IsEventActive(RegularEventType::TripleXp);
  const bool dbl = _regularEventsModel && _regularEventsModel->IsEventActive(RegularEventType::DoubleXp);
  const bool personal = _mainPlayer && _mainPlayer->DoubleXpEndDateTime().has_value();
  if (triple && personal) return "x6";
  if (dbl && personal) return "x4";
  if (triple) return "x3";
  if (dbl || personal) return "x2";
  return std::nullopt;
}

// Level number and multiplier share the star, so exactly one of them is switched on when both
// labels exist.
void ExperienceView::RefreshMultiplier() {
  const auto text = MultiplierText();
  if (_experienceModifierText) {
    _experienceModifierText->text = text.value_or("");
    _experienceModifierText->gameObject().SetActive(text.has_value());
  }
  if (_levelText) _levelText->gameObject().SetActive(!text.has_value());
  if (!_doubleXpTimer) return;
  const auto personalEnd = _mainPlayer ? _mainPlayer->DoubleXpEndDateTime() : std::nullopt;
  _doubleXpTimer->gameObject().SetActive(personalEnd.has_value());
  if (!personalEnd) return;
  auto self = engine::Ref<ExperienceView>(this);
  // Runs this method again when the time is up, so the text and timer follow whatever end time the
  // player then reports.
  _doubleXpTimer->StartCounting(*personalEnd, [self] {
    if (self) self->RefreshMultiplier();
  });
}

void ExperienceView::OnDestroy() {
  _animation.Kill();
  if (!_configured) return;
  // Cleared only while it is still this view's star, since another view may have registered its
  // own in the meantime.
  if (_hudController && _hudController->experienceStar == levelPosition) _hudController->experienceStar = {};
  if (_viewModel) {
    // The listeners exist only if Configure found the matching value, hence the second check.
    if (auto* experience = _viewModel->GetExperienceDelta(); experience && _experienceListener)
      experience->ChangedSignal.RemoveListener(*_experienceListener);
    if (auto* level = _viewModel->GetLevelDelta(); level && _levelListener)
      level->ChangedSignal.RemoveListener(*_levelListener);
  }
  if (_imageCacheService && _imageListener) _imageCacheService->CacheUpdatedForIdSignal.RemoveListener(*_imageListener);
}
