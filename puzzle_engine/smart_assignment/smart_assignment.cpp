/*
 * Gives the waiting pieces of a board their colours in one call to Assign. It counts the pieces
 * per spawning set entry, looks up the moves, plants whole moves where a set is short, and fills
 * the remaining cells by a depth-first search. Planting and search share one cycle: limits and
 * counts become a weighted offer, one entry is drawn, and the counts are updated so that the next
 * offer sees it. The counting has to come first, because the later steps look up the state of a
 * set by its index.
 */
#include "puzzle_engine/smart_assignment/smart_assignment.h"

#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/int_parse.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/grid/pool.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/util/board_random.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<SmartAssignment>(), true);

using EntryListPool = Pooling::ListPool<SpawningSet::Entry>;

// CountItems both builds its index and looks pieces up with this key, so the two sides must change
// together. Definition "o" with configuration "1" gives "o1".
std::string KeyOf(const std::string& definition, const std::string& configuration) {
  return definition + configuration;
}

// An index outside the counts reads as zero, so such an entry looks unused instead of raising an
// error.
std::int32_t CountAt(const SmartAssignment::SpawningSetState& state, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state.countPerSpawningSetEntry.size()) return 0;
  return state.countPerSpawningSetEntry[static_cast<std::size_t>(index)];
}

// A negative amount takes pieces back. An index outside the counts is ignored, in step with
// CountAt.
void AddAt(SmartAssignment::SpawningSetState& state, std::int32_t index, std::int32_t amount) {
  if (index < 0 || static_cast<std::size_t>(index) >= state.countPerSpawningSetEntry.size()) return;
  state.countPerSpawningSetEntry[static_cast<std::size_t>(index)] += amount;
}
}  // namespace

// The reference points into the round's level, so it is valid only while that level stays alive.
const Level& SmartAssignment::CurrentLevel() const {
  if (!round || !round->currentLevel) throw engine::NullReferenceException();
  return *round->currentLevel;
}

std::vector<std::int32_t> SmartAssignment::AlternateLeftAndRight(std::int32_t x, std::int32_t xMax) {
  std::vector<std::int32_t> columns;
  if (x >= 0 && x < xMax) columns.push_back(x);
  // Distances up to xMax - 1 reach the far edge from any column inside: from column 0 of 5,
  // distance 4 gives column 4.
  for (std::int32_t d = 1; d < xMax; ++d) {
    if (x + d < xMax && x + d >= 0) columns.push_back(x + d);
    if (x - d >= 0 && x - d < xMax) columns.push_back(x - d);
  }
  return columns;
}

// The log and the match rule are reset even when the matrix is not set and nothing gets coloured.
void SmartAssignment::Assign(const EntityMatrix& items, bool prevent) {
  createdMovesLog.clear();
  preventMatches = prevent || alwaysPreventMatches;
  if (!items.isSet()) return;
  // The marks belong to one call and are addressed by board cell, so a new board size needs a new
  // matrix.
  if (!touchedPositions.isSet() || touchedPositions.size != items.size)
    touchedPositions = Matrix<bool>(items.size.x, items.size.y);
  else
    touchedPositions.Clear();

  const Level& level = CurrentLevel();
  CountItems(level.spawningSets, level.globalSpawningConstraints, items);

  // Only the address of the finder's result is kept, so the pruning and planting below edit that
  // list in place.
  moves = &findMoves->Find(items, level.spawningSets);
  std::size_t existing = 0;
  for (const auto& set : *moves) existing += set.existingMoves.size();
  createdMovesLog += "Currently existing moves: " + std::to_string(existing) + "\n";

  // The distance to the spawners matters only on a board without moves; one existing move leaves
  // all potential moves in the list. A requested reshuffle does not end the call, and the pieces
  // are still coloured below.
  if (existing == 0) {
    RemovePotentialMovesCloseToSpawner(*moves, grid ? grid->size : items.size);
    if (!DoWeHaveEnoughMoves(*moves)) {
      if (reshuffleSystem) reshuffleSystem->RequestReshuffle();
      createdMovesLog += "Requested reshuffle\n";
    }
  }

  CreateMoves(items, *moves);
  Engine::Log("SmartAssignment", "CreateMoves", createdMovesLog);

  // Collected after planting, because CreateMove clears the waiting flag on its cells. The order
  // is column by column from y 0: (0,0), (0,1), then (1,0), (1,1) on a 2x2 board.
  openPositions.clear();
  for (std::int32_t x = 0; x < items.size.x; ++x)
    for (std::int32_t y = 0; y < items.size.y; ++y)
      if (const auto& piece = items(x, y); piece && piece->needsSmartAssignment) openPositions.emplace_back(x, y);
  if (openPositions.empty()) return;

  budgetLeft_ = strictSearchBudget;
  budgetReported_ = false;
  // A failed strict pass has taken back its counts, so the relaxed pass starts from the same
  // numbers. It must reuse openPositions, since AssignEntity has already cleared the waiting flag
  // on the cells that were tried.
  if (!BacktrackingSearch(0, items, true)) BacktrackingSearch(0, items, false);
}

// A piece counts for the set that spawned it, and in the global counts whatever its set. Pieces
// whose key has no entry are left out, such as a waiting piece with definition "o" and an empty
// configuration when no entry has the key "o".
SmartAssignment::EntityCountPerSpawningSetResult SmartAssignment::CountItems(
    const std::vector<std::shared_ptr<SpawningSet>>& sets,
    const std::optional<std::vector<std::shared_ptr<SpawningConstraints>>>& global, const EntityMatrix& layer) {
  spawningSetStates.resize(sets.size());
  for (std::size_t s = 0; s < sets.size(); ++s) {
    auto& state = spawningSetStates[s];
    state.Clear();
    // A null set keeps an empty state, so that the states stay aligned with the set indexes.
    if (!sets[s]) continue;
    const auto& entries = sets[s]->entries;
    state.countPerSpawningSetEntry.assign(entries.size(), 0);
    // The slot is the entry's position in the list, while the readers address it by entry.index,
    // so the two must agree. Of two entries with the same key, the later one receives the count.
    for (std::size_t i = 0; i < entries.size(); ++i)
      state.entryIndexForDefinitionConfiguration[KeyOf(entries[i].definition, entries[i].configuration)] =
          static_cast<std::int32_t>(i);
    for (const auto& piece : layer) {
      if (!piece || piece->spawnedBy != static_cast<std::int32_t>(s)) continue;
      auto it = state.entryIndexForDefinitionConfiguration.find(KeyOf(piece->definition, piece->configuration));
      if (it != state.entryIndexForDefinitionConfiguration.end()) AddAt(state, it->second, 1);
    }
  }
  if (global) {
    globalSpawningSetState.Clear();
    // One slot per constraint, null ones included, keeps the slots equal to the indexes used for
    // the level's constraint list.
    globalSpawningSetState.countPerSpawningSetEntry.assign(global->size(), 0);
    for (std::size_t i = 0; i < global->size(); ++i)
      if (const auto& c = (*global)[i])
        globalSpawningSetState.entryIndexForDefinitionConfiguration[KeyOf(c->definition, c->configuration)] =
            static_cast<std::int32_t>(i);
    for (const auto& piece : layer) {
      if (!piece) continue;
      auto it = globalSpawningSetState.entryIndexForDefinitionConfiguration.find(
          KeyOf(piece->definition, piece->configuration));
      if (it != globalSpawningSetState.entryIndexForDefinitionConfiguration.end())
        AddAt(globalSpawningSetState, it->second, 1);
    }
  }
  // The result points at members: it shows later updates and must not outlive this object.
  return EntityCountPerSpawningSetResult{&spawningSetStates, &globalSpawningSetState};
}

// Drops a potential move when a spawning field lies at or above its swipe target, in any column,
// and no more than the set's distance above the pattern's middle row. For a move at y 2 with a
// pattern 3 high the middle is 3; a spawner in row 8 is then 5 away, which drops the move at
// distance 5 and keeps it at distance 4.
void SmartAssignment::RemovePotentialMovesCloseToSpawner(std::vector<FindMoves::SpawningSetMoves>& census,
                                                         IntVector2 boardSize) {
  const Level& level = CurrentLevel();
  for (std::size_t s = 0; s < census.size(); ++s) {
    const std::int32_t distance =
        s < level.spawningSets.size() && level.spawningSets[s] ? level.spawningSets[s]->minMoveCreationDistance : 0;
    auto& potential = census[s].potentialMoves;
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = potential.size(); i-- > 0;) {
      const auto& move = potential[i];
      const auto& pattern = findMoves->GetPattern(move.patternIndex);
      const IntVector2 t = move.position + pattern.swipeTarget;
      const std::int32_t middle = move.position.y + pattern.size.y / 2;
      if (t.y >= boardSize.y) continue;
      bool close = false;
      for (std::int32_t column : AlternateLeftAndRight(t.x, boardSize.x)) {
        for (std::int32_t row = t.y; row < boardSize.y && !close; ++row) {
          // Without a grid no spawner can be found, so every move stays.
          auto field = grid ? grid->GetFieldIfValid({column, row}) : nullptr;
          if (field && field->spawning && row - middle <= distance) close = true;
        }
        if (close) break;
      }
      if (close) potential.erase(potential.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// One move, existing or potential, is enough for a set here, even when its minMoves is 3. Null
// sets and sets with minMoves of 0 or less cannot fail the test.
bool SmartAssignment::DoWeHaveEnoughMoves(const std::vector<FindMoves::SpawningSetMoves>& census) const {
  const Level& level = CurrentLevel();
  for (std::size_t s = 0; s < census.size() && s < level.spawningSets.size(); ++s) {
    const auto& set = level.spawningSets[s];
    if (set && set->minMoves > 0 && census[s].existingMoves.empty() && census[s].potentialMoves.empty()) return false;
  }
  return true;
}

void SmartAssignment::CreateMoves(const EntityMatrix& layer, std::vector<FindMoves::SpawningSetMoves>& census) {
  const Level& level = CurrentLevel();
  for (std::size_t s = 0; s < census.size() && s < level.spawningSets.size(); ++s) {
    const auto& set = level.spawningSets[s];
    if (!set) continue;
    auto& potential = census[s].potentialMoves;
    // Each round plants at most one move: with one existing move and minMoves 3 there are two
    // rounds. Once the potential moves run out, the remaining rounds do nothing.
    for (auto n = static_cast<std::int32_t>(census[s].existingMoves.size()); n < set->minMoves; ++n) {
      while (!potential.empty()) {
        const std::int32_t pick = BoardDraw(static_cast<std::int32_t>(potential.size()));
        const FindMoves::Move move = potential[static_cast<std::size_t>(pick)];
        const auto& pattern = findMoves->GetPattern(move.patternIndex);
        // A move that shares a cell with one planted earlier would recolour part of it, so it is
        // discarded. This also removes a planted move itself, which stays in the list until it is
        // drawn again.
        bool untouched = true;
        for (IntVector2 offset : pattern.positions)
          if (touchedPositions[move.position + offset]) untouched = false;
        if (untouched && CreateMove(layer, pattern, move, static_cast<std::int32_t>(s))) break;
        potential.erase(potential.begin() + pick);
      }
    }
  }
}

// Returns false when the set is missing or the move would make a match; counts and touched cells
// are then unchanged, though random draws may have been used.
bool SmartAssignment::CreateMove(const EntityMatrix& layer, const FindMoves::Pattern& pattern,
                                 const FindMoves::Move& move, std::int32_t setIndex) {
  const Level& level = CurrentLevel();
  const auto set = level.GetSpawningSet(setIndex);
  if (!set) return false;
  auto& state = spawningSetStates.at(static_cast<std::size_t>(setIndex));
  std::int32_t color = move.color;
  std::string colorText = std::to_string(color);
  std::optional<SpawningSet::Entry> picked;
  // A colour of -1 leaves the choice to the set. The offer is made for all cells of the pattern at
  // once: an entry with maximum 4 and two pieces on the board is not offered to a three-cell move,
  // as 2 + 3 exceeds 4.
  if (color == -1) {
    createMoveSpawningSetEntries.clear();
    FillWithWeightedEntries(createMoveSpawningSetEntries, static_cast<std::int32_t>(pattern.positions.size()), state,
                            *set, "o");
    if (!createMoveSpawningSetEntries.empty()) {
      picked = createMoveSpawningSetEntries[PickSpawningSetEntry(createMoveSpawningSetEntries)];
    } else {
      // When the limits rule out every entry, one is drawn with equal odds, regardless of weights
      // and limits.
      if (set->entries.empty()) throw engine::IndexOutOfRangeException();
      picked = set->entries[static_cast<std::size_t>(BoardDraw(static_cast<std::int32_t>(set->entries.size())))];
    }
    colorText = picked->configuration;
    color = engine::ParseInt32(colorText);
  }
  createdMovesLog +=
      engine::Format("Created move - potential move: {0}, spawning set:{1}, pattern: ", move.ToString(), setIndex);

  // The colour is put on the waiting pieces for a trial, so that the finder sees the board as it
  // would be after planting. It must be taken off again whatever the outcome, or a refused move
  // would leave colours behind.
  if (preventMatches) {
    std::vector<std::shared_ptr<Entity>> tentative;
    for (IntVector2 offset : pattern.positions)
      if (const auto& piece = layer[move.position + offset]; piece && piece->needsSmartAssignment) {
        piece->color = static_cast<EntityColor>(color);
        tentative.push_back(piece);
      }
    bool matches = false;
    for (IntVector2 offset : pattern.positions)
      if (findMatches->FindMatchAtPosition(move.position + offset, layer, true, true)) {
        matches = true;
        break;
      }
    for (const auto& piece : tentative) piece->color = EntityColor::Random;
    if (matches) return false;
  }

  // Counted after the match test, so a refused move needs no undoing.
  if (picked) UpdateSpawningStates(static_cast<std::int32_t>(pattern.positions.size()), state, *picked);
  for (IntVector2 offset : pattern.positions) {
    const IntVector2 cell = move.position + offset;
    AssignEntity(layer[cell], "o", colorText);
    touchedPositions[cell] = true;
    createdMovesLog += cell.ToString() + ", ";
  }
  createdMovesLog += "\n";
  return true;
}

// Tries the offered entries on one open cell and recurses to the next. On true, all cells from
// index on stay coloured; on false, this cell is untyped again and its counts are taken back, so
// the caller can try another entry. The depth grows by one per open cell, up to 256 on a full
// 16x16 board.
bool SmartAssignment::BacktrackingSearch(std::int32_t index, const EntityMatrix& layer, bool enforceRules) {
  if (index >= static_cast<std::int32_t>(openPositions.size())) return true;
  const IntVector2 cell = openPositions[static_cast<std::size_t>(index)];
  const auto piece = layer[cell];
  const Level& level = CurrentLevel();
  const auto set = level.GetSpawningSet(piece->spawnedBy);
  // A waiting piece must name a counted set in spawnedBy; any other index throws here.
  auto& state = spawningSetStates.at(static_cast<std::size_t>(piece->spawnedBy));

  auto candidates = EntryListPool::Create();
  // A missing set (a null in the level's list) offers nothing.
  if (set)
    FillWithWeightedEntries(*candidates, 1, state, *set,
                            piece->lookupDefinitionForSmartAssignment.empty()
                                ? piece->definition
                                : piece->lookupDefinitionForSmartAssignment);
  // Saved before the first trial, because AssignEntity can overwrite both.
  const std::string definition = piece->definition;
  const std::string configuration = piece->configuration;

  while (!candidates->empty()) {
    if (enforceRules && preventMatches) {
      // Once the budget is spent, each level above also stops at its next turn, so the whole pass
      // unwinds to false. The flag limits the warning to one per Assign.
      if (budgetLeft_ <= 0) {
        if (!budgetReported_) {
          budgetReported_ = true;
          engine::Log::Warning("Colour assignment gave up avoiding ready matches after " +
                               std::to_string(strictSearchBudget) + " trials; colouring the board anyway");
        }
        break;
      }
      --budgetLeft_;
    }
    const std::size_t pick = PickSpawningSetEntry(*candidates);
    const SpawningSet::Entry entry = (*candidates)[pick];
    AssignEntity(piece, entry.definition, entry.configuration);
    const bool acceptable =
        !enforceRules || !preventMatches || !findMatches->FindMatchAtPosition(cell, layer, true, true);
    if (acceptable) {
      // Counted before the recursion, so that the offers for later cells respect the limits with
      // this piece included; the matching -1 below undoes it when the later cells fail.
      UpdateSpawningStates(1, state, entry);
      if (BacktrackingSearch(index + 1, layer, enforceRules)) {
        EntryListPool::Release(std::move(candidates));
        return true;
      }
      UpdateSpawningStates(-1, state, entry);
    }
    // A failed candidate leaves the offer, so each is tried at most once per visit and the next
    // draw is among the rest.
    candidates->erase(candidates->begin() + static_cast<std::ptrdiff_t>(pick));
  }

  EntryListPool::Release(std::move(candidates));
  // A leftover colour would disturb the match tests of the cells tried next, and a leftover type
  // would keep AssignEntity from initialising the piece again.
  piece->color = EntityColor::Random;
  piece->type.clear();
  piece->definition = definition;
  piece->configuration = configuration;
  return false;
}

// Adds the entries that may still be used for assignedGemCount more pieces, with their effective
// weights. The walk goes from the end of the set, so among forced entries the later one is found
// first by PickSpawningSetEntry. An empty definition lets every entry through.
void SmartAssignment::FillWithWeightedEntries(std::vector<SpawningSet::Entry>& list, std::int32_t assignedGemCount,
                                              const SpawningSetState& state, const SpawningSet& set,
                                              const std::string& definition) {
  const Level& level = CurrentLevel();
  for (std::size_t i = set.entries.size(); i-- > 0;) {
    const SpawningSet::Entry& entry = set.entries[i];
    if (!definition.empty() && entry.definition != definition) continue;
    const std::int32_t c = CountAt(state, entry.index);
    // With weight 0 and minimum 2, an entry is forced at counts 0 and 1 and drops out at count 2.
    std::int32_t w = c < entry.min ? ForcedWeight : entry.weight;
    const std::int32_t constraintIndex = level.GetGlobalSpawningContraintsIndex(entry.definition, entry.configuration);
    if (constraintIndex >= 0) {
      const auto& constraint = (*level.globalSpawningConstraints)[static_cast<std::size_t>(constraintIndex)];
      const std::int32_t g = CountAt(globalSpawningSetState, constraintIndex);
      // The global maximum is tested before the global minimum, so it wins when both apply. A
      // negative maximum means no limit.
      if (constraint->max >= 0 && g >= constraint->max) continue;
      // This branch skips the entry's own maximum below, so a global minimum can push an entry
      // past it.
      if (g < constraint->min) {
        SpawningSet::Entry forced = entry;
        forced.weight = ForcedWeight;
        list.push_back(forced);
        continue;
      }
    }
    if (w == 0) continue;
    // An entry forced by its own minimum still has to pass this limit. The sum is made in 64 bits
    // so that it cannot overflow.
    if (entry.max >= 0 && static_cast<std::int64_t>(c) + assignedGemCount > entry.max) continue;
    SpawningSet::Entry weighted = entry;
    weighted.weight = w;
    list.push_back(weighted);
  }
}

std::size_t SmartAssignment::PickSpawningSetEntry(const std::vector<SpawningSet::Entry>& list) {
  // The first forced entry is returned without a draw, so forced picks leave the random sequence
  // untouched.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].weight == ForcedWeight) return i;
  // Summed in 64 bits: many large weights would overflow a 32-bit total.
  std::int64_t sum = 0;
  for (const auto& e : list) sum += e.weight;
  if (sum < 1) throw engine::InvalidOperationException("No entry found in spawning set.");
  std::int64_t r;
  // A total beyond the 32-bit range takes two draws, high half first; swapping them would change
  // replays.
  if (sum <= ForcedWeight) {
    r = BoardDraw(static_cast<std::int32_t>(sum));
  } else {
    auto& random = engine::Random::Shared();
    const std::uint64_t high = random.NextUInt();
    r = static_cast<std::int64_t>(((high << 32) | random.NextUInt()) % static_cast<std::uint64_t>(sum));
  }
  // Each entry owns a stretch as long as its weight: with 10, 20 and 30, r from 0 to 9 picks the
  // first, 10 to 29 the second, 30 to 59 the third.
  std::int64_t running = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    running += list[i].weight;
    if (running > r) return i;
  }
  return list.size() - 1;
}

// Keeps the set's count and the global count in step: 3 for a planted three-cell move, 1 for a
// searched cell, -1 to take that back.
void SmartAssignment::UpdateSpawningStates(std::int32_t itemCount, SpawningSetState& state,
                                           const SpawningSet::Entry& entry) {
  AddAt(state, entry.index, itemCount);
  const std::int32_t constraintIndex =
      CurrentLevel().GetGlobalSpawningContraintsIndex(entry.definition, entry.configuration);
  if (constraintIndex >= 0) AddAt(globalSpawningSetState, constraintIndex, itemCount);
}

void SmartAssignment::AssignEntity(const std::shared_ptr<Entity>& piece, const std::string& definition,
                                   const std::string& configuration) {
  piece->configuration = configuration;
  piece->needsSmartAssignment = false;
  // An untyped piece is initialised through the events, with definition and configuration already
  // in place. A typed one keeps its definition and takes the configuration as the number of both
  // sprite and colour, so "2" gives 2.
  if (piece->type.empty()) {
    piece->definition = definition;
    if (events) events->InitItem(piece);
  } else {
    const std::int32_t value = engine::ParseInt32(configuration);
    piece->spriteIndex = value;
    piece->color = static_cast<EntityColor>(value);
  }
}
