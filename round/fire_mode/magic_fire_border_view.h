#pragma once
// Fire mode on screen: the flames of the four board edges and the ambient fire sound,
// which follows the player's sound setting (the flames run either way).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/view.h"
#include "round/fire_mode/ui_fire_border_effect.h"

class MagicFireBorderView : public engine::Copyable<MagicFireBorderView, View> {
 public:
  void Init();
  void StartFireMode();
  void StopFireMode();
  void PauseFireMode(bool paused);

  bool initialized() const { return _initialized; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("fires", _fires);
    visit("ambientSound", _ambientSound, false);
  }

  std::vector<engine::Ref<UIFireBorderEffect>> _fires;
  engine::Ref<engine::AudioSource> _ambientSound;

 private:
  static bool SoundOn();
  bool _initialized = false;
};

GAME_TYPE_NAME(MagicFireBorderView, "MagicFireBorderView")
