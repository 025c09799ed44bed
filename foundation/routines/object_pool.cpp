/*
 * Releasing resets an object and stacks it under its run-time type; taking pops the back of that
 * stack, so the pool gives up its own reference along with the object.
 */
#include "foundation/routines/object_pool.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"

namespace RoutinePools {

ObjectPool& ObjectPool::Get() {
  static ObjectPool instance;
  return instance;
}

void ObjectPool::Release(const std::shared_ptr<IPoolable>& poolable) {
  if (!poolable) throw engine::NullReferenceException();
  const IPoolable& object = *poolable;
  auto& free = _instances[std::type_index(typeid(object))];
  // A second release would hand the same object to two later users.
  if (std::find(free.begin(), free.end(), poolable) != free.end()) return;
  // The reset runs before the push, so an object whose Release throws is not pooled.
  poolable->Release();
  free.push_back(poolable);
}

bool ObjectPool::TryGet(std::type_index type, std::shared_ptr<IPoolable>& obj) {
  auto it = _instances.find(type);
  if (it == _instances.end() || it->second.empty()) {
    obj = nullptr;
    return false;
  }
  obj = std::move(it->second.back());
  it->second.pop_back();
  return true;
}

}  // namespace RoutinePools
