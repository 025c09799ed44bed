/*
 * Looks up a graphic's rect transform and enclosing canvas, null when unattached, and drops the
 * graphic from the UiWorld on disable while a runtime is current.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_world.h"

namespace engine {

void Graphic::OnDisable() {
  if (Runtime::Current()) UiWorld::Current().Forget(*this);
}

RectTransform& Graphic::rectTransform() const { return RectOf(gameObject()); }

Canvas* Graphic::canvas() const { return attached() ? gameObject().GetComponentInParent<Canvas>().Get() : nullptr; }

}  // namespace engine
