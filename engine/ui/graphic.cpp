#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return RectOf(gameObject()); }

Canvas* Graphic::canvas() const { return attached() ? gameObject().GetComponentInParent<Canvas>().Get() : nullptr; }

}  // namespace engine
