/*
 * Keeps a raycaster in the current world's list, which EventSystem::RaycastAll walks, from
 * OnEnable to OnDisable; without a world, neither does anything.
 */
#include "engine/ui_events/base_raycaster.h"

#include "engine/ui_events/event_system_world.h"

namespace engine {

void BaseRaycaster::OnEnable() {
  if (auto* world = EventSystemWorld::Current()) EventSystemWorld::Add(world->raycasters, static_cast<BaseRaycaster*>(this));
}

void BaseRaycaster::OnDisable() {
  if (auto* world = EventSystemWorld::Current()) std::erase(world->raycasters, this);
}

}  // namespace engine
