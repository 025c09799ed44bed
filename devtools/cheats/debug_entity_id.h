#pragma once
// A label showing the id of an entity's view, for developer scenes.
#include "engine/core/reference_visitor.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"
#include "puzzle_engine/board/entity_view.h"

class DebugEntityId : public engine::Copyable<DebugEntityId> {
 public:
  static constexpr const char* NoText = "DebugEntityId Awake Failure: no text component available!";
  static constexpr const char* NoEntityView = "DebugEntityId Awake Failure: no entity view component available!";

  engine::Ref<EntityView> _entityView;

  // Fails (an argument error) without a label on the node or without the entity view.
  void Awake() override;
  void Update() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_entityView", _entityView, false); }

 private:
  engine::Ref<engine::Label> _text;
};

GAME_TYPE_NAME(DebugEntityId, "DebugEntityId")
