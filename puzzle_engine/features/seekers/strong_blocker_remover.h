#pragma once
// Three attacks of the first blocker remover, 0.2 s apart from where the remover stands
// then, each at a piece the ones before did not take; its own cell is hit at 0.6 s. Attacks
// not yet due when it leaves the board do not happen.
#include <cstdint>
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/features/seekers/first_blocker_remover.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"

class StrongBlockerRemover : public SeekerFeature {
 public:
  static constexpr float delay = 0.2f;
  static constexpr std::int32_t count = 3;

  FirstBlockerRemover* firstBlockerRemover = nullptr;

  StrongBlockerRemover();

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;

 private:
  GAME_INJECT(SeekerFeature, firstBlockerRemover)
};

GAME_TYPE_NAME(StrongBlockerRemover, "StrongBlockerRemover")
