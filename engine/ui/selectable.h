#pragma once
// The base of widgets the player acts on (buttons, toggles, sliders, dropdowns, text
// fields). It follows the pointer into states (normal, highlighted, pressed, selected,
// disabled) and shows each on its target graphic by a colour tint (faded over fadeDuration
// of unscaled time) or a sprite swap. It acts only while interactable and while every
// canvas group above lets it (IsInteractable).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/ui_events/event_handlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<const Sprite> highlightedSprite;
  std::shared_ptr<const Sprite> pressedSprite;
  std::shared_ptr<const Sprite> selectedSprite;
  std::shared_ptr<const Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                   public IPointerUpHandler, public ISelectHandler, public IDeselectHandler {
 public:
  enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2 };
  enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;

  void VisitReferences(ReferenceVisitor& visit) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool updateWasIdle() const override { return !updateChanged_; }

  // interactable, and no canvas group above switches interaction off.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // Makes this the event system's selected object.
  void Select();

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

 protected:
  // Shows the current state (instant skips the fade).
  void EvaluateAndTransition(bool instant);

 private:
  void StartColorTween(Color target, bool instant);
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownOnce_ = false;
  Color tintFrom_ = Color::white(), tintTo_ = Color::white();
  float tintTime_ = 0.f, tintDuration_ = 0.f;
  bool updateChanged_ = true;
};

}  // namespace engine
