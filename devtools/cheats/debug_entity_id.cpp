/*
 * Awake insists on a label on the same node and an assigned entity view; Update then writes the
 * current entity's id each frame.
 */
#include "devtools/cheats/debug_entity_id.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/board/entity.h"

void DebugEntityId::Awake() {
  _text = gameObject().GetComponent<engine::Label>();
  if (!_text) throw engine::ArgumentException(NoText);
  if (!_entityView) throw engine::ArgumentException(NoEntityView);
}

void DebugEntityId::Update() {
  // While the view has no entity, the label keeps its last text.
  if (_text && _entityView && _entityView->entity) _text->text = std::to_string(_entityView->entity->id);
}
