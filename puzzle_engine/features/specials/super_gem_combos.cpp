/*
 * Turns a swap of two special pieces into a bit mask and runs the effect that belongs to it. The
 * validity check and OnTrigger both go through CreateSwapResult, so they judge a pair alike. A
 * handler either strengthens the piece that began the swap and sets it off, or sends the remover
 * out, in the mixed pairs with a callback that plays the other piece's effect at the target.
 */
#include "puzzle_engine/features/specials/super_gem_combos.h"

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<SuperGemCombos>(), true);

constexpr std::int32_t Bits(SuperGemCombos::ComboGemType t) { return static_cast<std::int32_t>(t); }
}  // namespace

std::string SuperGemCombos::SwapResult::ToString() const {
  return std::to_string(combo) + " " + (triggered ? triggered->type : "") + "+" + (swapped ? swapped->type : "");
}

SuperGemCombos::ComboGemType SuperGemCombos::GetGemType(const std::shared_ptr<Entity>& e) {
  if (!e) return ComboGemType::None;
  if (e->type == EntityType::LineGem) return ComboGemType::Line;
  if (e->type == EntityType::BombGem) return ComboGemType::Bomb;
  if (e->type == EntityType::SwappableObjectiveRemover) return ComboGemType::SwappableObjectiveRemover;
  return ComboGemType::None;
}

// The pair is an OR of bits: line and bomb give 1 | 2 = 3, two line gems 1. None has its low 31
// bits set, so 2 | None is still None, and one ordinary or null piece rules the combo out.
std::int32_t SuperGemCombos::GetCombo(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b) {
  return Bits(GetGemType(a)) | Bits(GetGemType(b));
}

// The event may arrive for either piece. If e did not begin the swap its partner is taken as the
// one that did; a null e gives two null pieces and None.
SuperGemCombos::SwapResult SuperGemCombos::CreateSwapResult(const std::shared_ptr<Entity>& e) {
  SwapResult result;
  const auto partner = e ? e->swap.partner : nullptr;
  if (e && e->swap.originator) {
    result.triggered = e;
    result.swapped = partner;
  } else {
    result.triggered = partner;
    result.swapped = e;
  }
  result.combo = GetCombo(result.triggered, result.swapped);
  return result;
}

bool SuperGemCombos::OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& e) {
  return CreateSwapResult(e).combo != Bits(ComboGemType::None);
}

bool SuperGemCombos::OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& /*match*/) {
  if (type != TriggerType::Swap) return false;
  const SwapResult result = CreateSwapResult(e);
  // Marked before the handlers run, so that the combo's own hits do not set the two pieces off
  // separately.
  if (result.triggered) result.triggered->triggered = true;
  if (result.swapped) result.swapped->triggered = true;
  Engine::Log(kLogLayer, "SuperGemCombo " + result.ToString(), "");
  if (result.triggered && result.swapped) switch (result.combo) {
      case 1: HandleLineLineCombo(result); break;
      case 2: HandleBombBombCombo(result); break;
      case 3: HandleLineBombCombo(result); break;
      case 4: HandleSwappableObjectiveRemoverCombo(result); break;
      case 5: HandleLineSwappableObjectiveRemoverCombo(result); break;
      case 6: HandleBombSwappableObjectiveRemoverCombo(result); break;
      default: break;
    }
  return true;
}

// The piece that began the swap gets both directions and clears the cross alone. It is passed on
// as Destroyed, since the swap itself is dealt with here.
void SuperGemCombos::HandleLineLineCombo(const SwapResult& result) {
  const auto& t = result.triggered;
  t->lineGem.horizontal = t->lineGem.vertical = true;
  lineGemFeature->OnTrigger(t, TriggerType::Destroyed, nullptr);
}

void SuperGemCombos::HandleBombBombCombo(const SwapResult& result) {
  const auto& t = result.triggered;
  t->bombGem.radius = BombGem::BIG_RADIUS;
  bombGemFeature->OnTrigger(t, TriggerType::Hitpoint, nullptr);
}

void SuperGemCombos::HandleLineBombCombo(const SwapResult& result) {
  const auto& t = result.triggered;
  t->lineGem.horizontal = t->lineGem.vertical = true;
  // One extra line on each side makes 1 + 2 x 1 = 3 rows and 3 columns. The piece may be the bomb
  // gem, in which case its lineGem fields are filled in just for this effect.
  t->lineGem.additionalLinesToEachSide = 1;
  lineGemFeature->Execute(t);
}

void SuperGemCombos::HandleSwappableObjectiveRemoverCombo(const SwapResult& result) {
  // The three flights start from the same piece; the second remover adds only its own hit.
  for (int i = 0; i < 3; ++i) swappableObjectiveRemover->RemoveObjective(result.triggered, false, nullptr);
  result.triggered->triggered = result.swapped->triggered = true;
  hitEntity->HitPosition(result.triggered, 1);
  hitEntity->HitPosition(result.swapped, 1);
}

void SuperGemCombos::HandleLineSwappableObjectiveRemoverCombo(const SwapResult& result) {
  const bool triggeredIsRemover = GetGemType(result.triggered) == ComboGemType::SwappableObjectiveRemover;
  const auto& line = triggeredIsRemover ? result.swapped : result.triggered;
  const auto& remover = triggeredIsRemover ? result.triggered : result.swapped;
  // Copied before the hit, and captured by value, because the callback may run when the line gem
  // is gone.
  const LineGemComponent kept = line->lineGem;
  line->triggered = true;
  hitEntity->HitPosition(line, 1);
  LineGem* lines = lineGemFeature;
  swappableObjectiveRemover->RemoveObjective(remover, true, [lines, kept](const std::shared_ptr<Entity>& target) {
    target->lineGem = kept;
    lines->Execute(target);
  });
}

// Either piece may have begun the swap, so the roles are sorted out by type. The radius travels as
// a plain number and is written to the target, which need not be a bomb gem.
void SuperGemCombos::HandleBombSwappableObjectiveRemoverCombo(const SwapResult& result) {
  const bool triggeredIsRemover = GetGemType(result.triggered) == ComboGemType::SwappableObjectiveRemover;
  const auto& bomb = triggeredIsRemover ? result.swapped : result.triggered;
  const auto& remover = triggeredIsRemover ? result.triggered : result.swapped;
  const std::int32_t radius = bomb->bombGem.radius;
  bomb->triggered = true;
  hitEntity->HitPosition(bomb, 1);
  BombGem* bombs = bombGemFeature;
  swappableObjectiveRemover->RemoveObjective(remover, true, [bombs, radius](const std::shared_ptr<Entity>& target) {
    target->bombGem.radius = radius;
    bombs->Execute(target, nullptr);
  });
}
