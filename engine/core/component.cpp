/*
 * Ties a component to its scene object and to the world that runs it. Identity queries go through
 * gameObject(), which throws while nothing is attached, so transform, name and tag throw too.
 * Enabling and starting routines require a world, while stopping routines without one does
 * nothing.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {
// The handle answered when a routine could not be started at all.
class NeverStarted final : public RoutineHandle {
 public:
  // Stopped from the start, so the caller gets a usable handle instead of null.
  NeverStarted() { status_ = Status::Stopped; }
};
}  // namespace

// The awake, live and started flags and both list indices take their defaults, so the copy never
// claims the original's place in the world's lists.
Component::Component(const Component& other)
    : Object(other), usedCallbacks_(other.usedCallbacks_), enabled_(other.enabled_) {}

Component::~Component() = default;

GameObject& Component::gameObject() const {
  if (!gameObject_) throw MissingReferenceException();
  return *gameObject_;
}

Ref<GameObject> Component::gameObjectRef() const { return gameObject_ ? Ref<GameObject>(gameObject_) : Ref<GameObject>(); }

Transform& Component::transform() const { return gameObject().transform(); }
const std::string& Component::name() const { return gameObject().name(); }
const std::string& Component::tag() const { return gameObject().tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the refresh so that the world sees the new value; an unattached component only
  // records it.
  enabled_ = enabled;
  if (gameObject_ && !destroyed_) Runtime::Require().RefreshComponent(*this);
}

std::shared_ptr<RoutineHandle> Component::StartCoroutine(std::shared_ptr<Routine> routine) {
  if (!routine) throw ArgumentNullException("routine");
  Runtime& world = Runtime::Require();
  if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive or destroyed.");
    return std::make_shared<NeverStarted>();
  }
  return world.StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const std::shared_ptr<RoutineHandle>& handle) {
  if (auto* world = Runtime::Current()) world->routines().Stop(*this, handle.get());
}

void Component::StopAllCoroutines() {
  if (auto* world = Runtime::Current()) world->routines().StopAll(*this);
}

}  // namespace engine
