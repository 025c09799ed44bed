/*
 * Makes a gem from a single line of four and, when it is destroyed, sends explosions outward along
 * its row or column. Execute starts the fronts; each then advances by ExplodeAndPropagate calling
 * Propagate, which schedules the next ExplodeAndPropagate one delay later. A front keeps no stored
 * state: its cell, step and start time travel as arguments from call to call. That start time is
 * the same for the whole run, and Explode uses it to tell older pieces from newcomers.
 */
#include "puzzle_engine/features/specials/line_gem.h"

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/special_gem_setup.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<LineGem>(), true);
}  // namespace

float LineGem::PropagationDelay() const {
  // At half the time a piece needs per cell, a front crosses two cells while a piece moves one.
  // The default time stands in when there is no move system.
  return (moveSystem ? moveSystem->timePerUnit : MoveSystem::DefaultTimePerUnit) * 0.5f;
}

bool LineGem::IsLineGem(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::LineGem; }

bool LineGem::DefinitionIsLineGem(const std::string& definition) {
  return definition == EntityType::Definitions::HorizontalLineGem ||
         definition == EntityType::Definitions::VerticalLineGem;
}

void LineGem::ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell, std::int32_t color,
                              const std::string& direction) {
  SpecialGemSetup::PlaceSwappable(*e, cell);
  SpecialGemSetup::Colour(*e, color);
  e->type = EntityType::LineGem;
  e->triggerByDestroying = true;
  // Another string than the two definitions leaves both flags false; the gem then gets the
  // horizontal blueprint but sends out no front.
  e->lineGem.vertical = direction == EntityType::Definitions::VerticalLineGem;
  e->lineGem.horizontal = direction == EntityType::Definitions::HorizontalLineGem;
  e->blueprint = e->lineGem.vertical ? kVerticalBlueprint : kHorizontalBlueprint;
}

void LineGem::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (!e || !DefinitionIsLineGem(e->definition)) return;
  ConfigureEntity(e, e->move.target, e->ParseConfiguration(0), e->definition);
}

bool LineGem::OnProcessMatch(const std::shared_ptr<Match>& match) {
  // With one line, the total length is that line's length, so exactly four is wanted; a line of
  // five makes nothing here.
  if (!match || match->lineCount != 1 || match->totalLineLength != 4 || !match->activeEntity) return false;
  return Create(match->activeEntity);
}

bool LineGem::Create(const std::shared_ptr<Entity>& activeEntity) {
  auto e = pool->CreateEntity(false);
  // The swap kept the column: the line lies across it, so the gem clears the column.
  const bool keptColumn = activeEntity->swap.from.x == activeEntity->move.target.x;
  // A swap from (3, 5) to (3, 4) keeps column 3 and gives a vertical gem; one from (2, 4) to (3,
  // 4) changes column and gives a horizontal one. OnInitItem passes this definition on as the
  // direction.
  e->definition = keptColumn ? EntityType::Definitions::VerticalLineGem : EntityType::Definitions::HorizontalLineGem;
  e->configuration = std::to_string(static_cast<std::int32_t>(activeEntity->color));
  e->move.target = activeEntity->move.target;
  activeEntity->replaceBy = e;
  events->InitItem(e);
  return true;
}

bool LineGem::OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& /*match*/) {
  if (type != TriggerType::Destroyed || !IsLineGem(e)) return false;
  Execute(e);
  return true;
}

void LineGem::Execute(const std::shared_ptr<Entity>& e) {
  // Marked before the first ExplodeNow, which acts on the gem's own cell.
  e->triggered = true;
  const float start = Engine::time;
  const IntVector2 origin = e->move.target;
  const bool h = e->lineGem.horizontal, v = e->lineGem.vertical;
  // The two calls send fronts in opposite ways along the same line. The second only propagates, so
  // that the shared starting cell is not exploded again.
  ExplodeNow(origin, IntVector2(1, 1), start, h, v, false);
  ExplodeNow(origin, IntVector2(-1, -1), start, h, v, true);
  const std::int32_t n = e->lineGem.additionalLinesToEachSide;
  if (n <= 0) return;
  for (std::int32_t i = -n; i <= n; i += 2)
    for (std::int32_t j = -n; j <= n; j += 2) {
      const IntVector2 direction(i, j);
      delayedActionSystem->After(PropagationDelay(), [this, origin, direction, start, h, v] {
        ExplodeNow(origin + direction, direction, start, h, v, false);
      });
    }
}

void LineGem::ExplodeNow(IntVector2 cell, IntVector2 direction, float start, bool horizontal, bool vertical,
                         bool onlyPropagate) {
  const auto piece = grid->GetLowestEntityIfValid(cell);
  if (horizontal) ExplodeAndPropagate(piece, cell, IntVector2(direction.x, 0), start, onlyPropagate);
  // Each axis takes its own part of the direction: (1, 1) gives a step of (1, 0) for the row and
  // (0, 1) for the column. If the horizontal call has dealt with the cell, the vertical one only
  // propagates.
  if (vertical) ExplodeAndPropagate(piece, cell, IntVector2(0, direction.y), start, onlyPropagate || horizontal);
}

void LineGem::ExplodeAndPropagate(const std::shared_ptr<Entity>& piece, IntVector2 cell, IntVector2 step, float start,
                                  bool onlyPropagate) {
  if (!onlyPropagate) Explode(piece, cell, start);
  // A piece that moved onto the cell meanwhile is met on the next step.
  const auto item = grid->IsValidPosition(cell) ? grid->GetItem(cell) : nullptr;
  // Normally the front moves on, from (3, 4) with step (1, 0) to (4, 4). If another piece now
  // holds the cell, the front stays and spends one more delay there.
  if (!item || item == piece) cell = cell + step;
  Propagate(cell, step, start);
}

void LineGem::Propagate(IntVector2 cell, IntVector2 step, float start) {
  // This ends a front that meets no blocker: without it the two methods would go on scheduling
  // each other past the board's edge.
  if (!grid->IsValidPositionOnVisibleBoard(cell)) return;
  // The piece is taken now and passed on after the delay, so a piece that moves off during the
  // wait is still the one given to Explode. With a delay of 0.1, the third cell from the gem is
  // reached after 0.3.
  const auto item = grid->GetItem(cell);
  delayedActionSystem->After(PropagationDelay(), [this, item, cell, step, start] {
    // The blocker itself is exploded; the cells behind it are spared because no further step is
    // scheduled.
    if (Blocked(item)) {
      Explode(item, cell, start);
      return;
    }
    ExplodeAndPropagate(item, cell, step, start, false);
  });
}

void LineGem::Explode(const std::shared_ptr<Entity>& piece, IntVector2 cell, float start) {
  // The comparison is strict. With a start of 10, a piece added at 9.5 explodes, while one added
  // at exactly 10 or later is spared. An empty or spared cell shows the effect if it is on the
  // visible board.
  if (piece && start > piece->timeAddedToEntities) {
    explosion->Explode(piece, false, 1, 0, Explosions::kHitDelay, nullptr);
    return;
  }
  if (grid->IsValidPositionOnVisibleBoard(cell))
    explosion->Show(engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y)));
}

void LineGem::OnEntityViewCreated(const std::shared_ptr<Entity>& e) {
  if (e && e->view)
    if (auto* view = dynamic_cast<BoardEntityView*>(&*e->view)) view->SetIdleAnimation(kIdleAnimation);
}

void LineGem::OnRegisterAssetProxiesToPreload() {
  AssetLoader::RegisterEntityViewAssetProxy(kHorizontalBlueprint);
  AssetLoader::RegisterEntityViewAssetProxy(kVerticalBlueprint);
}

void LineGem::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  // The horizontal sprites are required, as their number decides how many colours get brushes. The
  // vertical ones may be missing: those brushes are then made with a null sprite.
  if (!levelEditorViewConfig || !levelEditorViewConfig->lineGemHorizontalSpriteView) return;
  const auto& horizontal = levelEditorViewConfig->lineGemHorizontalSpriteView;
  const auto& vertical = levelEditorViewConfig->lineGemVerticalSpriteView;
  std::vector<std::shared_ptr<ABrush>> brushes;
  for (std::size_t c = 0; c < horizontal->sprites.size(); ++c) {
    const auto color = static_cast<std::int32_t>(c);
    brushes.push_back(GemFeature::CreateBrush(EntityType::LineGem, EntityType::Definitions::HorizontalLineGem, color,
                                              horizontal->sprites[c]));
    brushes.push_back(GemFeature::CreateBrush(EntityType::LineGem, EntityType::Definitions::VerticalLineGem, color,
                                              vertical ? vertical->GetSprite(color) : nullptr));
  }
  brushGroups.push_back(
      std::make_shared<BrushGroup>("LineGem BrushGroup", levelEditorViewConfig->lineGemBrushGroupSprite, brushes));
}

void LineGem::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  auto objective = std::make_shared<Objective>();
  objective->type = EntityType::LineGem;
  objective->color = static_cast<EntityColor>(0);
  possibleObjectives.push_back(std::move(objective));
}
