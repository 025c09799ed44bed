/*
 * Instantiates the engine blueprint on Awake unless an active clock component already exists; a
 * blueprint that fails to load raises ArgumentException instead.
 */
#include "puzzle_engine/kernel/create_engine.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/kernel/board_type_info.h"

void CreateEngine::Awake() {
  if (BoardTypes::IsEngineActive()) return;
  auto blueprint = engine::Resources::LoadTemplate(kBlueprint);
  if (!blueprint) throw engine::ArgumentException("The Object you want to instantiate is null.");
  engine::Instantiate(*blueprint);
}
