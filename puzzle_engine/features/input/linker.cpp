/*
 * Follows touches over the board and grows, shortens or fires a chain of pieces. OnProcessInput
 * maps a touch to its nearest cell, then acts by phase: Began appends a piece, Moved works on the
 * end of the chain, Ended hits and clears. The chain is one list shared by the touches and kept
 * from frame to frame.
 */
#include "puzzle_engine/features/input/linker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/platform/random.h"
#include "engine/runtime/rounding.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/features/input/board_point.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/util/obj.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Linker>(), true);
}  // namespace

void Linker::Init() {
  // Init can run again on a new level, so the view of the earlier run is destroyed before another
  // is made.
  if (indicatorView) Obj::Destroy(engine::Ref<engine::GameObject>(&indicatorView->gameObject()));
  auto* parent = boardView ? &boardView->transform() : nullptr;
  indicatorView = Obj::Create<IndicatorView>(parent);
}

bool Linker::InChain(const std::shared_ptr<Entity>& piece) const {
  return std::find(chain.begin(), chain.end(), piece) != chain.end();
}

void Linker::UpdateIndicators() {
  if (indicatorView) indicatorView->UpdateIndicators(chain);
}

void Linker::OnProcessInput() {
  if (!round || !round->playing || round->isPaused || !grid) return;
  // Dispose drops the view, so the next input makes a new one here.
  if (!indicatorView) Init();
  for (const TouchItem& touch : TouchInput::touches) {
    const engine::Vector2 p = BoardPointOfTouch(boardView, touch.position);
    const IntVector2 cell(static_cast<std::int32_t>(engine::RoundHalfEven(p.x)),
                          static_cast<std::int32_t>(engine::RoundHalfEven(p.y)));
    const auto piece = grid->GetItemIfValid(cell);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        if (piece && piece->canMatch()) {
          if (sounds) sounds->PlayConnectSound(0);
          chain.push_back(piece);
        }
        break;
      case engine::TouchPhase::Moved: {
        const float dx = p.x - static_cast<float>(cell.x), dy = p.y - static_cast<float>(cell.y);
        // (0.6, 0.6) rounds to cell (1,1) but lies about 0.57 from its centre, past 0.35, so the
        // move is ignored.
        if (std::sqrt(dx * dx + dy * dy) > activeRadius || chain.empty()) break;
        if (piece && piece->canMatch() && !InChain(piece)) {
          // This refers into the vector: don't use it after the push_back below, which may move
          // the elements.
          const auto& last = chain.back();
          const IntVector2 d = piece->gridPosition() - last->gridPosition();
          if (piece->color == last->color && std::abs(d.x) <= 1 && std::abs(d.y) <= 1) {
            if (sounds) sounds->PlayConnectSound(static_cast<std::int32_t>(chain.size()));
            chain.push_back(piece);
            UpdateIndicators();
          }
        } else if (chain.size() >= 2 && piece == chain[chain.size() - 2]) {
          chain.pop_back();
          // The size is read after the pop: going from three to two plays 1, the sound that piece
          // made when it joined.
          if (sounds) sounds->PlayConnectSound(static_cast<std::int32_t>(chain.size()) - 1);
          UpdateIndicators();
        }
        break;
      }
      case engine::TouchPhase::Ended:
        if (chain.size() > 2) {
          // A copy, so the loop stays valid if a hit leads to a change of the chain.
          const auto pieces = chain;
          for (const auto& linked : pieces) hitEntity->HitPositionAndNeighbors(linked, 1);
          if (sounds && !sounds->splash.empty()) {
            const auto n = static_cast<std::int32_t>(sounds->splash.size());
            sounds->PlaySound(sounds->splash[static_cast<std::size_t>(engine::Random::Shared().Range(0, n))]);
          }
        }
        chain.clear();
        UpdateIndicators();
        break;
      default:
        break;
    }
  }
}

void Linker::Dispose() {
  indicatorView = {};
  chain.clear();
}
