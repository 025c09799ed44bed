#pragma once
// A process-wide pool of reusable objects, kept per exact run-time type and handed out
// last released, first taken. Main thread only. In their own namespace because the board
// engine has an unrelated IPoolable of its own.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace RoutinePools {

// An object that can be reset for reuse.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void Release() = 0;
};

class ObjectPool {
 public:
  static ObjectPool& Get();

  // Resets the object (its own Release), then keeps it for its exact type. An object
  // already in the pool is left as it is.
  void Release(const std::shared_ptr<IPoolable>& poolable);

  // Takes the most recently released object of exactly `type`.
  bool TryGet(std::type_index type, std::shared_ptr<IPoolable>& obj);
  template <class T>
  bool TryGet(std::shared_ptr<T>& obj) {
    std::shared_ptr<IPoolable> found;
    if (!TryGet(std::type_index(typeid(T)), found)) {
      obj = nullptr;
      return false;
    }
    obj = std::dynamic_pointer_cast<T>(std::move(found));
    return true;
  }

 private:
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<IPoolable>>> _instances;
};

struct PoolablExtensions {
  // Releases the object into the pool when it is poolable; ignores anything else.
  template <class T>
  static void ReleaseIfPoolable(const std::shared_ptr<T>& obj) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (auto poolable = std::dynamic_pointer_cast<IPoolable>(obj)) ObjectPool::Get().Release(poolable);
    }
  }
};

}  // namespace RoutinePools
