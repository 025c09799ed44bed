/*
 * Advances the board by one step: pieces fall straight down, then slide diagonally into gaps, then
 * spawners refill the cells below them. The first pass moves the real pieces. If it had to create
 * new ones, further passes go on with the working grid alone until nothing changes, so that
 * colours are assigned on the predicted, settled board. Pieces created during prediction wait in
 * their spawner's queue for later real steps.
 */
#include "puzzle_engine/features/gravity/simple_trickling_system.h"

#include "puzzle_engine/features/gravity/trickle_steps.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<SimpleTricklingSystem>(), true);

using TrickleSteps::MovingOn;
}  // namespace

void SimpleTricklingSystem::OnTrickle(bool preventMatches, bool setToFinal, bool forceAssignColors) {
  if (!active) return;
  setToFinalPosition = setToFinal;
  items.Begin(grid->items());
  for (const auto& e : pool->entities) e->trickled = false;
  // The prediction starts from the real counter and then runs on its own, so looking ahead does
  // not disturb the left-right alternation of real steps.
  predictionDiagonalDirection = diagonalDirection;
  actuallyMoveEntity = true;
  makePrediction = false;
  bool changed = false;
  do {
    // Three separate results, because joining the calls with || would skip the later phases once
    // one had moved something.
    const bool fell = TrickleVertically();
    const bool slid = TrickleDiagonally();
    const bool spawned = Refill();
    actuallyMoveEntity = false;
    changed = fell || slid || spawned;
  } while (changed && makePrediction);
  // Comes after the loop, when new pieces stand in their predicted cells, and before the views are
  // created, so that these find the colours assigned.
  if (colorAssignmentEnabled && (makePrediction || forceAssignColors) && smartAssignment)
    smartAssignment->Assign(items.matrix(), preventMatches);
  for (const auto& e : entitiesThatNeedViews)
    if (viewFactory) viewFactory->Create(e);
  entitiesThatNeedViews.clear();
}

// Goes from the bottom up, so a stack moves together: with row 0 empty, the piece in row 1 falls
// first and the one in row 2 follows into its place. Each piece falls one cell at most.
bool SimpleTricklingSystem::TrickleVertically() {
  bool any = false;
  const IntVector2 size = items.matrix().size;
  for (std::int32_t x = 0; x < size.x; ++x)
    for (std::int32_t y = 0; y < size.y; ++y)
      if (FallFromTo({x, y}, {x, y - 1})) any = true;
  return any;
}

bool SimpleTricklingSystem::FallFromTo(IntVector2 from, IntVector2 to) {
  const std::shared_ptr<Entity> p = items.At(from);
  if (!p) return false;
  if (!p->trickling) {
    if (actuallyMoveEntity && p->move.approaching) TrickleSteps::Arrive(p, arrivingSystem);
    return false;
  }
  // In the real pass a piece still on its way is left alone; prediction treats it as standing in
  // its grid cell already.
  if (p->willBeDestroyed() || (actuallyMoveEntity && MovingOn(*p))) return false;
  // Row 0 has nothing below it.
  const bool blocked = to.y < 0 || items.At(to) || p->swap.active || FieldBlocks(to);
  bool result = false;
  if (!blocked) {
    items.Set(to, p);
    items.Set(from, nullptr);
    if (setToFinalPosition) {
      TrickleSteps::PlaceAt(p, to);
      return true;
    }
    result = true;
  }
  // The working grid is up to date by now; what follows concerns the real move and is skipped in
  // prediction and for pieces already handled.
  if (!actuallyMoveEntity || p->trickled || MovingOn(*p)) return result;
  if (!blocked) {
    p->Move(to, TrickleSteps::kMoveDuration, false, 0);
    return true;
  }
  if (p->move.approaching) TrickleSteps::Land(p, arrivingSystem);
  return false;
}

// Walks up the column until something decides: the nearest item, a spawner or a blocking field. An
// open column up to the top counts as true. SlideInto gives way to such supply from above.
bool SimpleTricklingSystem::CanSomethingTrickleDownFromAbove(std::int32_t x, std::int32_t y) const {
  const std::int32_t height = items.matrix().size.y;
  for (std::int32_t cy = y + 1; cy < height; ++cy) {
    if (const auto& item = items.At(x, cy)) return item->trickling;
    const auto& field = grid->GetField(x, cy);
    // Tested before blocking, because a portal exit is both a spawner and a blocking field and has
    // to count as a source.
    if (EntitySpawningExtensions::IsSpawning(field)) return true;
    if (EntityTricklingExtensions::IsBlocking(field)) return false;
  }
  return true;
}

bool SimpleTricklingSystem::TrickleDiagonally() {
  bool any = false;
  const std::int32_t height = items.matrix().size.y;
  EnumerateColumnsInAlternatingOrder([&](std::int32_t x) {
    // Starts one row below the top, since a slide always comes from the row above.
    for (std::int32_t y = height - 2; y >= 0; --y)
      if (SlideInto({x, y})) any = true;
  });
  return any;
}

bool SimpleTricklingSystem::SlideInto(IntVector2 cell) {
  if (items.At(cell) || FieldBlocks(cell) || CanSomethingTrickleDownFromAbove(cell.x, cell.y)) return false;
  possiblePosition = {IntVector2(cell.x - 1, cell.y + 1), IntVector2(cell.x + 1, cell.y + 1)};
  const std::int32_t counter = actuallyMoveEntity ? diagonalDirection : predictionDiagonalDirection;
  // An even counter tries the left neighbour first, an odd one the right.
  const std::size_t first = static_cast<std::size_t>(counter % 2 != 0 ? 1 : 0);
  std::shared_ptr<Entity> taken;
  IntVector2 takenFrom;
  for (std::size_t i = 0; i < 2; ++i) {
    const IntVector2 c = possiblePosition[(first + i) % 2];
    if (c.x < 0 || c.x >= items.matrix().size.x) continue;
    const auto& p = items.At(c);
    if (!TrickleSteps::CanSlide(p, actuallyMoveEntity)) continue;
    if (!p->sticky) {  // the first that is not sticky wins at once
      taken = p;
      takenFrom = c;
      break;
    }
    // A sticky piece is kept as a fallback while the other side is still checked.
    if (!taken) {
      taken = p;
      takenFrom = c;
    }
  }
  if (!taken) return false;
  items.Set(cell, taken);
  items.Set(takenFrom, nullptr);
  // Both counters advance in the real pass, but only the prediction's one afterwards.
  if (actuallyMoveEntity) ++diagonalDirection;
  ++predictionDiagonalDirection;
  if (setToFinalPosition)
    TrickleSteps::PlaceAt(taken, cell);
  else if (actuallyMoveEntity && !taken->trickled && !MovingOn(*taken))
    taken->Move(cell, TrickleSteps::kMoveDuration, false, 0);
  return true;
}

bool SimpleTricklingSystem::Refill() {
  bool any = false;
  const IntVector2 size = items.matrix().size;
  // Row 0 is left out, as a spawner there has no cell below to fill.
  for (std::int32_t x = 0; x < size.x; ++x)
    for (std::int32_t y = 1; y < size.y; ++y) {
      const auto& spawner = grid->GetField(x, y);
      const IntVector2 below(x, y - 1);
      if (!EntitySpawningExtensions::IsSpawning(spawner) || items.At(below) || FieldBlocks(below)) continue;
      // Comes before canSpawn, so that a portal exit can first fetch a piece into its queue.
      if (events) events->TryFillSpawnQueue(spawner);
      SpawningComponent& spawning = *spawner->spawning;
      if (!spawning.canSpawn()) continue;
      std::shared_ptr<Entity> piece;
      // Queued pieces are used up in the real, animated pass only; the other passes create new
      // ones.
      if (actuallyMoveEntity && !setToFinalPosition && !spawning.queue.empty()) {
        piece = spawning.queue.front();
        spawning.queue.erase(spawning.queue.begin());
      } else {
        piece = pool->CreateEntity(false);
        piece->move.target = IntVector2(x, y);
        piece->position = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
        piece->layer = Layer::Item;
        piece->trickling = true;
        piece->needsSmartAssignment = true;
        piece->spawnedBy = spawning.id;
        // Makes OnTrickle run on after this pass, as a new piece needs a colour that fits where it
        // will settle.
        makePrediction = true;
      }
      if (setToFinalPosition) {
        pool->Add(piece);
        TrickleSteps::PlaceAt(piece, below);
        entitiesThatNeedViews.push_back(piece);
      } else if (actuallyMoveEntity) {
        SpawnNewEntity(piece, below.x, below.y);
      } else {
        // Not in the pool and without a view yet; a later real step takes it from the queue and
        // does both.
        spawning.queue.push_back(piece);
      }
      items.Set(below, piece);
      any = true;
    }
  return any;
}

// This also puts a teleported piece back on the live list, which Teleport had taken it off.
void SimpleTricklingSystem::SpawnNewEntity(const std::shared_ptr<Entity>& piece, std::int32_t x, std::int32_t y) {
  pool->entities.push_back(piece);
  piece->Move(IntVector2(x, y), TrickleSteps::kMoveDuration, false, 0);
  entitiesThatNeedViews.push_back(piece);
}
