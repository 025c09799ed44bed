/*
 * Keeps one process-wide registry of type descriptions, dispatcher tests and the clock type. The
 * registration templates in board_types.h write to it, and the injector and CreateEngine read it
 * through Find, IsDispatcher and IsEngineActive.
 */
#include "puzzle_engine/kernel/board_type_info.h"

#include "puzzle_engine/util/ordered_map.h"

namespace {

struct Registry {
  // Held by pointer so that a record keeps its address as the map grows: Register keeps a
  // reference to it in a static.
  OrderedMap<std::type_index, std::unique_ptr<BoardTypeInfo>> types;
  std::vector<bool (*)(Injection::Injectable*)> dispatcherTests;
  std::optional<std::type_index> engineType;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

BoardTypeInfo& BoardTypes::Add(BoardTypeInfo info) {
  // The first registration wins, so references already handed out stay valid.
  if (auto* existing = FindMutable(info.type)) return *existing;
  auto type = info.type;
  return *registry().types.Set(type, std::make_unique<BoardTypeInfo>(std::move(info)));
}

BoardTypeInfo* BoardTypes::FindMutable(std::type_index type) {
  auto* found = registry().types.Find(type);
  return found ? found->get() : nullptr;
}

const BoardTypeInfo* BoardTypes::Find(std::type_index type) { return FindMutable(type); }

std::vector<const BoardTypeInfo*> BoardTypes::All() {
  std::vector<const BoardTypeInfo*> out;
  for (const auto& [type, info] : registry().types) out.push_back(info.get());
  return out;
}

void BoardTypes::AddDispatcherTest(bool (*test)(Injection::Injectable*)) {
  auto& tests = registry().dispatcherTests;
  // Registering the same dispatcher twice passes the same function pointer, which is kept once.
  for (auto* t : tests)
    if (t == test) return;
  tests.push_back(test);
}

bool BoardTypes::IsDispatcher(Injection::Injectable* object) {
  for (auto* test : registry().dispatcherTests)
    if (test(object)) return true;
  return false;
}

void BoardTypes::SetEngineType(std::type_index type) { registry().engineType = type; }

bool BoardTypes::IsEngineActive() {
  const auto& type = registry().engineType;
  // With no clock type set the answer is false, which makes CreateEngine instantiate its
  // blueprint.
  if (!type) return false;
  const BoardTypeInfo* info = Find(*type);
  return info && info->existsActive && info->existsActive();
}
