/*
 * Gives an entity its view on first use and refreshes it on later calls, and passes a level's size
 * and grid on as an event. The view itself comes from the MakeView hook.
 */
#include "puzzle_engine/views/view_factory.h"

#include "engine/runtime/log.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ViewFactory>(), BoardTypes::Register<HeadlessViewFactory>(), true);
}  // namespace

void ViewFactory::Create(const std::shared_ptr<Entity>& entity) {
  if (!entity) return;
  engine::Ref<EntityView> view = entity->view;
  if (!view) {
    const std::string& key = ViewKey(*entity);
    if (!key.empty()) view = MakeView(key, entity);
    if (view) {
      // Both links are set before the event, so a listener finds the view on the entity.
      view->entity = entity;
      entity->view = view;
      if (events) events->EntityViewCreated(entity);
    }
  }
  if (!view) {
    // A keyed entity for which MakeView returns nothing is passed over without an error.
    if (ViewKey(*entity).empty()) engine::Log::Error("UpdateView called with null view on " + entity->type);
    return;
  }
  view->UpdateView();
}

void ViewFactory::CreateBoardView(IntVector2 size, const std::shared_ptr<Grid>& grid) {
  if (events) events->UpdateBoardBackgrounds(size, grid);
}
