#pragma once
// Walks the references to world objects that a component holds, one field at a time.
// Instantiate uses it to point references inside a copied tree at the copies; screen checks
// use it to find required references left unset. A component lists its fields in
// VisitReferences:
//
//   void VisitReferences(ReferenceVisitor& visit) override {
//     visit("label", label);                 // Ref<Label>, required
//     visit("icon", icon, /*required=*/false);
//     visit("content", content);             // Transform*
//     visit("rows", rows);                   // std::vector<Ref<T>>, never required
//   }
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

struct ReferenceSlot {
  std::string_view field;
  const Object* target;  // the address held, even when that object is gone; null when unset
  bool alive;            // the target exists and is not destroyed
  bool required;
};

class ReferenceVisitor {
 public:
  virtual ~ReferenceVisitor() = default;

  template <class T>
  void operator()(std::string_view field, Ref<T>& ref, bool required = true) {
    const Object* replacement = Visit({field, ref.address(), ref.IsAlive(), required});
    if (replacement && replacement != ref.address())
      ref = Ref<T>(dynamic_cast<T*>(const_cast<Object*>(replacement)));
  }
  void operator()(std::string_view field, Transform*& transform, bool required = true) {
    const GameObject* owner = transform ? &transform->gameObject() : nullptr;
    const Object* replacement = Visit({field, owner, owner && !owner->IsDestroyed(), required});
    if (replacement && replacement != owner)
      if (auto* go = dynamic_cast<GameObject*>(const_cast<Object*>(replacement))) transform = &go->transform();
  }
  template <class T>
  void operator()(std::string_view field, std::vector<Ref<T>>& refs, bool required = false) {
    for (Ref<T>& ref : refs) (*this)(field, ref, required);
  }

 protected:
  // Answers the object the field should hold instead, or null to keep it.
  virtual const Object* Visit(const ReferenceSlot& slot) = 0;
};

}  // namespace engine
