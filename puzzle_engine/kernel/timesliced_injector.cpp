/*
 * Collects types passed to Inject and later builds them in small steps. InjectionSteps is a
 * generator that works through a queue of types and pauses at each boundary; Sliced pulls steps
 * from it until the frame's time is spent, then yields to the next frame. The two static and
 * member flags decide whether Inject notes, skips or injects at once.
 */
#include "puzzle_engine/kernel/timesliced_injector.h"

#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/time.h"
#include "puzzle_engine/util/coroutine_extensions.h"

bool TimeslicedInjector::isCollecting = false;

TimeslicedInjector::TimeslicedInjector()
    : realtimeSinceStartup([] { return engine::Time::realtimeSinceStartupAsDouble(); }) {}

void TimeslicedInjector::Inject(const std::shared_ptr<Injection::Injectable>& object) {
  if (!object) throw engine::ArgumentNullException("obj");
  const auto& instance = *object;
  std::type_index type = typeid(instance);
  if (isInjecting && collection.Contains(type)) return;  // the running injection handles it
  if (isCollecting) {
    collection.Add(type);
    return;
  }
  StandardInjector::Inject(object);
}

Generator<bool> TimeslicedInjector::InjectionSteps() {
  isInjecting = true;
  isCollecting = false;
  std::deque<std::type_index> queue;
  for (const auto& type : collection.Items()) queue.push_back(type);
  while (!queue.empty()) {
    std::type_index type = queue.front();
    queue.pop_front();
    Get(type);
    const CachedValue* cached = objects.Find(type);
    Injection::Injectable* injectable = cached ? cached->instance->injectable : nullptr;
    if (!injectable) {
      co_yield true;
      continue;
    }
    // Shares ownership with the cached owner while pointing at its injectable part, so the object
    // stays alive across the yields below.
    auto object = std::shared_ptr<Injection::Injectable>(cached->instance->owner, injectable);
    std::vector<InjectField> fields;
    FillFieldsList(*object, fields);
    for (const auto& field : fields) {
      bool cachedBefore = Has(field.type);
      auto value = Get(field.type);
      if (!cachedBefore) co_yield true;
      // Add succeeds only for a type not yet collected, so a type is queued once and cyclic fields
      // cannot loop forever.
      if (value && collection.Add(field.type)) queue.push_back(field.type);
    }
    InjectWithFields(object);
    co_yield true;
  }
  isInjecting = false;
}

namespace {

engine::Coroutine Sliced(std::shared_ptr<StandardInjector> keepAlive, TimeslicedInjector* injector,
                         std::shared_ptr<Generator<bool>> steps) {
  (void)keepAlive;
  while (true) {
    double start = injector->realtimeSinceStartup();
    bool more = true;
    while ((more = steps->Next()))
      if (injector->realtimeSinceStartup() - start > TimeslicedInjector::kSliceSeconds) break;
    if (!more) co_return;
    co_yield nullptr;
  }
}

}  // namespace

std::shared_ptr<Promise> TimeslicedInjector::InjectCollection() {
  auto steps = std::make_shared<Generator<bool>>(InjectionSteps());
  return CoroutineExtensions::RunCoroutine(Sliced(weak_from_this().lock(), this, std::move(steps)));
}
