#include "devtools/cheats/debug_ui.h"

#include "engine/core/reference_visitor.h"
#include "engine/runtime/format.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/hints/no_group_resolver_feature.h"
#include "round/specials/boosts/boost_handler_feature.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<DebugUI>(), true);
}  // namespace

void DebugUI::Start() {
  std::vector<std::shared_ptr<Entity>> gems;
  for (int i = 0; i < TestGroupSize; ++i) {
    auto gem = std::make_shared<Entity>();  // stand-alone: never in the pool
    // Fewer nodes than TestGroupSize, an unset node or one without an EntityView are all fine:
    // that gem simply gets no view or position, and the group still has four gems.
    if (i < static_cast<int>(_testBoostGroup.size()) && _testBoostGroup[i])
      if (auto view = _testBoostGroup[i]->GetComponent<EntityView>()) {
        gem->view = view;
        const engine::Vector3 local = view->transform().localPosition;
        gem->position = {local.x, local.y};
      }
    gem->color = EntityColor::Purple;
    gem->spriteIndex = 5;
    gems.push_back(gem);
  }
  // SpawnBoost and RemoveBoost depend on these two fields, so they are meant to be used after
  // Start.
  _boostEntity = gems.front();
  _boostGemGroup = std::make_shared<GemGroup>(gems);
}

void DebugUI::Update() {
  if (_spawnedBoostList) _spawnedBoostList->text = SpawnedBoostsText();
  if (_gemGroupList) _gemGroupList->text = GemGroupsText();
}

std::string DebugUI::SpawnedBoostsText() const {
  std::string text;
  if (!_boostSystem) return text;
  for (const auto& [key, spawned] : _boostSystem->SpawnedBoosts.entries())
    text += engine::Format("[{0}]: {1}\n", key, spawned ? spawned->Type.ToString() : std::string());
  return text;
}

std::string DebugUI::GemGroupsText() const {
  std::string text;
  if (!_gemSystem) return text;
  for (const auto& [key, group] : _gemSystem->GemGroups.entries())
    text += engine::Format("[{0}]: <b>\"{1}\"</b>\n", key, group ? group->Id : std::string());
  return text;
}

void DebugUI::FixMe() {
  // The method exists only on the concrete feature; with another resolver, or none, the cast gives
  // null and nothing happens.
  if (auto* resolver = dynamic_cast<NoGroupResolverFeature*>(_noMatchResolver)) resolver->ResolveGroupIssue();
}

void DebugUI::IncreaseTime() {
  if (auto* time = dynamic_cast<TimeBasedObjectiveFeature*>(_timeBasedObjectiveSystem)) time->IncreaseTimeBonus(10);
}

// The event carries the private test group, so no group from the board is named in it.
void DebugUI::SpawnBoost() { _events->BoostSpawned(Injector::Get<TimeBonusBoost>(), _boostGemGroup); }

// Spawns a colour splash, whatever its name says.
void DebugUI::SpawnTimeBonusBoost() {
  std::shared_ptr<GemGroup> last;
  // A group counts as free when SpawnedBoosts has no entry under its key. The last free one wins:
  // with keys 1, 2 and 3 and a boost on 3, group 2 is taken.
  for (const auto& [key, group] : _gemSystem->GemGroups.entries())
    if (!_boostSystem->SpawnedBoosts.Find(key)) last = group;
  auto* handler = dynamic_cast<BoostHandlerFeature*>(_boostHandler);
  if (last && handler) handler->SpawnBoost(Injector::Get<ColorSplashBoost>(), last);
}

// Raises the valid-group event for the test group with an empty entity set; any removal is up to
// the event's handlers.
void DebugUI::RemoveBoost() { _events->ProcessValidGemGroup(_boostEntity, _boostGemGroup, EntitySet()); }

void DebugUI::VisitReferences(engine::ReferenceVisitor& visit) {
  // All nodes of the vector are reported under the same name, in order.
  for (auto& node : _testBoostGroup) visit("_testBoostGroup", node, false);
  visit("_spawnedBoostList", _spawnedBoostList, false);
  visit("_gemGroupList", _gemGroupList, false);
}
