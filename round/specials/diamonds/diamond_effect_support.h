#pragma once
// Small steps the diamond effects share: the sounds and the world position of an entity's
// view.
#include <functional>
#include <memory>

#include "engine/core/vector3.h"
#include "engine/core/yield_instruction.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/presentation/board_view.h"
#include "shell/audio/audio_manager.h"

namespace DiamondEffects {

inline void Play(AudioManager::AvailableSounds sound) {
  if (AudioManager::Instance()) AudioManager::PlayOneShot(sound);
}

// The world position of the entity's view; its board position through the board view
// without one.
engine::Vector3 ViewPosition(const Entity& entity, const BoardView* board);

}  // namespace DiamondEffects
