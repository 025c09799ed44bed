/*
 * Runs two outro stages as nested coroutines. Run works out the board centre and whether the
 * second stage is wanted, then waits for the times-up text and, if wanted, the last hurray. The
 * text stage creates its view from a blueprint, waits for its sequence and destroys it. The last
 * hurray instead lets its logo run on its own routine and waits only until the logo has landed
 * before it starts the board effects.
 */
#include "round/intro/outro_sequencer.h"

#include "engine/core/quaternion.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/level/level.h"
#include "engine/core/yield_instruction.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"

namespace {
// The comma expression registers the three types for its side effects during static initialisation
// and yields true, so the constant is merely a carrier.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<OutroSequencer>(), BoardTypes::Register<OutroTextsView>(), BoardTypes::Register<LastHurrayOutroView>(), true);
}  // namespace

void OutroSequencer::OnCreated() {
  _view = AssetLoader::LoadLater<OutroTextsView>(TimesUpTemplate, ".blueprint");
  _viewLastHurrayTextPart = AssetLoader::LoadLater<LastHurrayOutroView>(LastHurrayTemplate, ".blueprint");
}

// Null when there is no board view or it has no entity container; the views are then created with
// a null parent.
engine::GameObject* OutroSequencer::Container() const {
  return _boardView && _boardView->entitiesContainer ? &*_boardView->entitiesContainer : nullptr;
}

engine::RoutinePtr OutroSequencer::Run() { return RunSteps().Share(); }

engine::Coroutine OutroSequencer::RunSteps() {
  engine::Vector3 centre;
  if (_round && _round->currentLevel) {
    // The middle of the outer cell centres, as cells sit on whole coordinates from 0: a board 9
    // wide and 8 high gives (4, 3.5).
    const auto size = _round->currentLevel->size();
    centre = {static_cast<float>(size.x) * 0.5f - 0.5f, static_cast<float>(size.y) * 0.5f - 0.5f, 0.f};
  }
  // Read before anything shows.
  const bool lastHurray = _config && _config->MetagameConfiguration && _config->MetagameConfiguration->EnableLastHurrayOutro();
  co_yield RunTimesUpOutroSequence(centre);
  if (lastHurray) co_yield RunLastHurrayOutroSequence(centre);
}

engine::RoutinePtr OutroSequencer::RunTimesUpOutroSequence(engine::Vector3 boardCenter) {
  return TimesUpSteps(boardCenter).Share();
}

engine::Coroutine OutroSequencer::TimesUpSteps(engine::Vector3 boardCenter) {
  auto blueprint = AssetLoader::Load(_view);
  // A missing blueprint or view ends this stage without an error, so RunSteps goes on to the last
  // hurray.
  if (!blueprint) co_return;
  auto view = BlueprintLoader::Create<OutroTextsView>(*blueprint, Container(), boardCenter, engine::Quaternion(0, 0, 0, 0));
  if (!view) co_return;
  // A world-space canvas keeps its place in its rect transform.
  if (auto rect = view->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {boardCenter.x, boardCenter.y};
  co_yield view->StartSequence(_timeScale);
  // Tested again because the view may have been destroyed while the sequence ran.
  if (view) engine::Object::Destroy(&view->gameObject());
}

engine::RoutinePtr OutroSequencer::RunLastHurrayOutroSequence(engine::Vector3 boardCenter) {
  return LastHurraySteps(boardCenter).Share();
}

engine::Coroutine OutroSequencer::LastHurraySteps(engine::Vector3 boardCenter) {
  auto blueprint = AssetLoader::Load(_viewLastHurrayTextPart);
  engine::Ref<LastHurrayOutroView> view;
  if (blueprint)
    view = BlueprintLoader::Create<LastHurrayOutroView>(*blueprint, Container(), boardCenter, engine::Quaternion(0, 0, 0, 0));
  float untilLanded = 0.f;
  // The logo is optional: without it the wait is zero and the board effects still run.
  if (view) {
    // Not awaited: the board effects start while the logo is still on.
    CoroutineExtensions::StartCoroutine(RunLastHurrayPart1Sequence(view));
    // Read after the logo's routine is started, because the view's StartSequence stores the time
    // scale this duration is built from. At scale 1 with the default delay it is 0.25 + 0.15 + 1.2
    // = 1.6 seconds.
    untilLanded = view->ReachedFinalPositionDuration();
  }
  co_yield std::make_shared<engine::WaitForSeconds>(untilLanded);
  if (_lastHurrayBoardEffects) co_yield _lastHurrayBoardEffects->StartSequence(boardCenter, _timeScale);
}

engine::RoutinePtr OutroSequencer::RunLastHurrayPart1Sequence(engine::Ref<LastHurrayOutroView> view) {
  return Part1Steps(std::move(view)).Share();
}

// The reference is taken by value so that it lives in the coroutine, which goes on after the
// starting call has returned. The view must be set on entry.
engine::Coroutine OutroSequencer::Part1Steps(engine::Ref<LastHurrayOutroView> view) {
  co_yield view->StartSequence(_timeScale);
  if (view) engine::Object::Destroy(&view->gameObject());
}
