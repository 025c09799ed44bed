/*
 * Drives four small UI pieces. Rating responds to presses, Godrays turns a little each frame, and
 * ToggleButton checks its setup at start. TextSlideAnimation runs a coroutine in two tween steps,
 * with _running set across both to keep a second slide out.
 */
#include "shell/widgets/small_widgets.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui_tween/ui_tweens.h"
#include "shell/audio/audio_manager.h"

void Rating::Start() {
  auto self = engine::Ref<Rating>(this);
  // Each listener captures its own i by value, so the third button reports index 2.
  for (int i = 0; i < static_cast<int>(_ratingBtnList.size()); ++i)
    if (_ratingBtnList[i])
      _ratingBtnList[i]->onClick.AddPersistentListener([self, i] {
        if (self) self->OnRatingPressed(i);
      });
}

void Rating::OnRatingPressed(int index) {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  RatingValue = index;
  for (int j = 0; j < static_cast<int>(_ratingBtnList.size()); ++j) {
    if (!_ratingBtnList[j]) continue;
    if (auto image = _ratingBtnList[j]->GetComponent<engine::Image>()) image->sprite = j <= index ? _onImage : _offImage;
  }
}

void TextSlideAnimation::Awake() {
  _rect = GetComponent<engine::RectTransform>();
  _label = GetComponent<engine::Label>();
}

std::shared_ptr<engine::RoutineHandle> TextSlideAnimation::ExecuteAsync(std::string newText, float xOffset,
                                                                        float animationTime) {
  if (_running) return nullptr;
  return StartCoroutine(Slide(std::move(newText), xOffset, animationTime));
}

engine::Coroutine TextSlideAnimation::Slide(std::string newText, float xOffset, float animationTime) {
  // Leaves before _running is set, so a missing rect or label does not block later calls.
  if (!_rect || !_label) co_return;
  _running = true;
  const float step = animationTime * 0.5f;
  // Both steps are measured from here: with home.x 0 and xOffset 100 the label goes out to -100,
  // jumps to 100 and returns to 0.
  const engine::Vector2 home = _rect->anchoredPosition;
  _currentSequence = engine::tweens::Sequence();
  _currentSequence.Append(engine::tweens::AnchorPosX(*_rect, home.x - xOffset, step));
  _currentSequence.Join(engine::tweens::Fade(*_label, 0.f, step));
  auto out = _currentSequence.WaitForCompletion();
  co_yield out;
  // Text and position change while the label is faded out, so the jump across is not seen.
  _label->text = newText;
  _rect->anchoredPosition = {home.x + xOffset, home.y};
  _currentSequence = engine::tweens::Sequence();
  _currentSequence.Append(engine::tweens::AnchorPosX(*_rect, home.x, step));
  _currentSequence.Join(engine::tweens::Fade(*_label, 1.f, step));
  auto back = _currentSequence.WaitForCompletion();
  co_yield back;
  _running = false;
}

void ToggleButton::Start() {
  if (!_buttonTxt)
    throw engine::MissingReferenceException(
        "Button text property is empty. Please drag a GlyphText component to the ToggleButton component.");
}

void Godrays::Update() {
  auto& t = transform();
  // Scaled by deltaTime, so the turning speed does not depend on the frame rate.
  t.localRotation = t.localRotation * engine::Quaternion::Euler(0.f, 0.f, DegreesPerSecond * engine::Time::deltaTime());
}
