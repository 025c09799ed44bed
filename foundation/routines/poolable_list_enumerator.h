/*
 * Steps an index along a shared list, keeping each element as a Value for Current while
 * TypedCurrent reads the list itself. Init must supply a list before the first step, and both
 * accessors work only after a step that returned true. Resetting, releasing and disposing just
 * rewind the index.
 */
#pragma once
// A reusable routine over the elements of a list, one element per step.
#include <memory>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "foundation/routines/object_pool.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"

namespace RoutinePools {

template <class T>
class PoolableListEnumerator final : public TypedRoutine<T>, public IPoolable {
 public:
  using List = std::shared_ptr<const std::vector<T>>;

  void Init(List list) {
    _list = std::move(list);
    _index = -1;
  }

  bool MoveNext() override {
    if (!_list) throw engine::NullReferenceException();
    // The index moves past the end too, so the accessors throw after the last step: two elements
    // give 0, 1, then 2, which CheckIndex rejects.
    ++_index;
    if (_index >= static_cast<int>(_list->size())) return false;
    _current = RoutineValue::From((*_list)[_index]);
    return true;
  }
  const engine::Value& Current() const override {
    CheckIndex();
    return _current;
  }
  T TypedCurrent() const override {
    CheckIndex();
    return (*_list)[_index];
  }
  void Reset() override { _index = -1; }
  // The list stays referenced until the next Init.
  void Release() override { _index = -1; }
  void Dispose() { _index = -1; }

 private:
  void CheckIndex() const {
    if (!_list || _index < 0 || _index >= static_cast<int>(_list->size()))
      throw engine::ArgumentOutOfRangeException("index");
  }

  List _list;
  int _index = -1;
  engine::Value _current;
};

}  // namespace RoutinePools
