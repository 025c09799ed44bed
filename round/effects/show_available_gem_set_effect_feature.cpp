/*
 * Shows the idle hint and takes it away again. When the group list is processed after enough idle
 * game time, one group is drawn and a template node is created on each of its gems. A raised flag
 * then holds back further hints until a reset destroys the nodes, lowers the flag and restarts the
 * clock. The end of the game resets once more and blocks later hints. The view class pulses the
 * sprite of one such node.
 */
#include "round/effects/show_available_gem_set_effect_feature.h"

#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/util/board_random.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<ShowAvailableGemSetEffectFeature>(), true);
}

void ShowAvailableGemSetView::Start() {
  if (!_spriteRenderer) return;
  auto& t = transform();
  engine::SpriteRenderer& sprite = *_spriteRenderer;
  // Append starts a step after the one before, Join runs beside it, so one pulse lasts 0.75 + 0.05
  // = 0.8 s.
  _sequence = engine::tweens::Sequence();
  _sequence.Append(engine::tweens::Fade(sprite, 0.f, 0.75f))
      .Join(engine::tweens::Scale(t, 1.5f, 0.75f))
      .Append(engine::tweens::Fade(sprite, 1.f, 0.05f))
      .Join(engine::tweens::Scale(t, 0.75f, 0.05f));
  _sequence.SetLoops(-1);
}

void ShowAvailableGemSetView::OnDisable() {
  // The pulse loops without end, so it has to be stopped here; a view without a sprite never
  // started one.
  if (_sequence.IsActive()) {
    _sequence.Complete();
    _sequence.Kill();
  }
}

void ShowAvailableGemSetEffectFeature::ResetHints() {
  for (auto& [id, view] : _gemHighlightList)
    if (view) engine::Object::Destroy(view.Get());
  _gemHighlightList.clear();
  _isHintAvailable = false;
  _currentTimeInterval = Engine::time;
}

void ShowAvailableGemSetEffectFeature::OnGameHasFinished() {
  ResetHints();
  _gameHasFinished = true;
}

void ShowAvailableGemSetEffectFeature::OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups) {
  // Exactly 3 s is enough: after a reset at 10.0, a call at 12.9 returns and one at 13.0 goes on.
  if (_gameHasFinished || listGroups.empty() || !_round || !_round->playing || _isHintAvailable ||
      Engine::time - _currentTimeInterval < HintTimerInterval)
    return;
  const auto& group = listGroups[static_cast<std::size_t>(BoardDraw(static_cast<int>(listGroups.size())))];
  // Loaded at the first hint and kept for later ones; after an exception it is not tried again.
  if (!_gemHightlighterBlueprint && !_noBlueprint) {
    try {
      if (BlueprintCollection::Instance()) _gemHightlighterBlueprint = BlueprintLoader::LoadLater("ShowAvailableGemSet");
    } catch (const std::exception&) {
      _noBlueprint = true;  // a board without the template (headless) only keeps the state
    }
  }
  for (const auto& gem : group->Items) {
    if (!gem) throw engine::ArgumentException("No entity defined.", "entity");
    if (!_gemHightlighterBlueprint || !_gemHightlighterBlueprint->Get() || !_boardView) continue;
    auto view = BlueprintLoader::CreateSceneNode(*_gemHightlighterBlueprint->Get(), &*_boardView->entitiesContainer,
                                                 {gem->position.x, gem->position.y, 0.f}, engine::Quaternion::identity());
    if (view) _gemHighlightList[view->GetInstanceID()] = view;
  }
  // Set even when no node was created, so later calls return early until ResetHints.
  _isHintAvailable = true;
}
