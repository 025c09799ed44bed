/*
 * Keeps the icon and highlights of a spawned boost in step with its gem group. Spawning puts one
 * icon on the first gem and a highlight on each gem; when the group changes, gems that left are
 * stripped, new ones are highlighted and a single icon is kept. The effects are attached to the
 * gems' own view nodes and looked up there again, so no list of them is held here. Gems without a
 * view and blueprints that are missing are passed over.
 */
#include "round/specials/boost_views/boost_spawn_gem_group_highlight_effect_feature.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/effects/effect_views.h"
#include "round/specials/boost_views/boost_views.h"
#include "round/support/gem_group.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<BoostSpawnGemGroupHighlightEffectFeature>(),
     true);

bool HasBlueprint(const std::string& key) {
  const auto collection = BlueprintCollection::Instance();
  return collection && collection->HasKey(key);
}

// The null for a gem without a view is what the lookups and spawn steps below test for.
engine::GameObject* NodeOf(const Entity& gem) { return gem.view ? &gem.view->gameObject() : nullptr; }
}  // namespace

// The pointer is borrowed from the gem's node; it is looked up anew each time and not stored.
GemHighlightEffectView* BoostSpawnGemGroupHighlightEffectFeature::HighlightOf(const Entity& gem) {
  engine::GameObject* node = NodeOf(gem);
  return node ? node->GetComponentInChildren<GemHighlightEffectView>(true).Get() : nullptr;
}

BoostIconSpriteView* BoostSpawnGemGroupHighlightEffectFeature::IconOf(const Entity& gem) {
  engine::GameObject* node = NodeOf(gem);
  return node ? node->GetComponentInChildren<BoostIconSpriteView>(true).Get() : nullptr;
}

// A group of 5 gets one icon and five highlights. The icon is instant unless the boost is
// introduced by a spawn icon, in which case the spawn effect plays too.
void BoostSpawnGemGroupHighlightEffectFeature::OnBoostSpawned(const std::shared_ptr<Boost>& boost,
                                                              const std::shared_ptr<GemGroup>& group) {
  if (!group || !boost) return;
  for (std::size_t i = 0; i < group->Items.size(); ++i) {
    const auto& gem = group->Items[i];
    if (i == 0) IconStep(*boost, gem, !boost->IsIntroducedByBoostSpawnIcon());
    HighlightStep(gem, boost->BoostHighlighterBlueprintKey(), false);
  }
}

// The spawn effect and the icon are independent: each is skipped on its own if its blueprint is
// missing.
void BoostSpawnGemGroupHighlightEffectFeature::IconStep(const Boost& boost, const std::shared_ptr<Entity>& gem,
                                                        bool instant) {
  engine::GameObject* node = gem ? NodeOf(*gem) : nullptr;
  if (!node) return;
  if (!instant && HasBlueprint(SpawnEffectBlueprint))
    BlueprintLoader::Create<engine::GameObject>(SpawnEffectBlueprint, node, engine::Vector3(),
                                                engine::Quaternion(0, 0, 0, 0));
  const std::string key = boost.BlueprintKey();
  if (!HasBlueprint(key)) return;
  if (auto icon = BlueprintLoader::Create<BoostIconSpriteView>(key, node, engine::Vector3(),
                                                               engine::Quaternion(0, 0, 0, 0)))
    icon->SetSprite(*gem);
}

// A null gem is an error and throws, whereas a gem without a view or an unknown key only gives
// null. The highlight is created but not shown; the caller has to call Show.
GemHighlightEffectView* BoostSpawnGemGroupHighlightEffectFeature::SpawnGemHighlight(const std::shared_ptr<Entity>& gem,
                                                                                     const std::string& key) {
  if (!gem) throw engine::ArgumentNullException("entity", "No entity defined.");
  engine::GameObject* node = NodeOf(*gem);
  if (!node || !HasBlueprint(key)) return nullptr;
  auto highlight =
      BlueprintLoader::Create<GemHighlightEffectView>(key, node, engine::Vector3(), engine::Quaternion(0, 0, 0, 0));
  return highlight.Get();
}

void BoostSpawnGemGroupHighlightEffectFeature::HighlightStep(const std::shared_ptr<Entity>& gem,
                                                             const std::string& key, bool instant) {
  if (auto* highlight = SpawnGemHighlight(gem, key)) highlight->Show(*gem, instant);
}

// The boost is looked up by the previous group, as that is the one it was spawned for, and its
// effects are carried over to the current group.
void BoostSpawnGemGroupHighlightEffectFeature::OnAlteredGemGroup(const std::shared_ptr<GemGroup>& previous,
                                                                 const std::shared_ptr<GemGroup>& current) {
  if (!previous || !current) return;
  // Done before the boost check, so gems that left are stripped even if the previous group had no
  // boost.
  for (const auto& gem : previous->Items)
    if (!current->Contains(gem)) GemGroupController::RemoveSubObjectsFromEntity(*gem);
  if (!boostSystem->HasAnySpawnedBoost(previous)) return;
  const auto boost = boostSystem->GetSpawnedBoostByGroup(previous);
  if (!boost) return;
  BoostIconSpriteView* kept = nullptr;
  for (const auto& gem : current->Items) {
    if (!gem->view) continue;
    // Only gems without a highlight get one, so repeated changes do not stack them. It appears
    // instantly because the boost itself is not new.
    if (!HighlightOf(*gem))
      if (auto* highlight = SpawnGemHighlight(gem, boost->BoostHighlighterBlueprintKey())) highlight->Show(*gem, true);
    if (auto* icon = IconOf(*gem)) {
      // Gems that joined may bring icons of their own. The first one met stays and the rest go: of
      // three icons, two are destroyed.
      if (!kept)
        kept = icon;
      else
        engine::Object::Destroy(&icon->gameObject());
    }
  }
  // The gem that carried the icon may have left the group and lost it above; the first remaining
  // gem then gets a new one without the spawn effect.
  if (!kept && !current->Items.empty()) IconStep(*boost, current->Items.front(), true);
}

void BoostSpawnGemGroupHighlightEffectFeature::OnRemoveSpawnedBoost(const std::shared_ptr<Boost>& /*boost*/,
                                                                    const std::shared_ptr<GemGroup>& group) {
  if (group) GemGroupController::RemoveSubObjectsFromGemGroup(*group);
}

// Takes the effects off while the gems stay on the board. An id with no group is ignored.
void BoostSpawnGemGroupHighlightEffectFeature::OnDisableSpawnedBoost(const std::string& gemGroupId) {
  const auto* group = gemSystem->GemGroups.Find(gemGroupId);
  if (!group || !*group) return;
  for (const auto& gem : (*group)->Items) {
    if (!gem->view) continue;
    if (auto* highlight = HighlightOf(*gem)) {
      // The highlight destroys its own node once it has finished hiding. The handler is set before
      // Hide so that it is in place however soon the effect ends.
      highlight->OnEffectFinishedHandler() = [](engine::GameObject& node) { engine::Object::Destroy(&node); };
      highlight->Hide();
    }
    // The icon has no closing effect here and goes at once.
    if (auto* icon = IconOf(*gem)) engine::Object::Destroy(&icon->gameObject());
  }
}
