/*
 * Plays the love burst as a single sequence: DissolveEffect freezes the game, shows the particles,
 * removes the diamond and then awaits DissolvePattern for each stage in turn. The stages share an
 * Activation, whose flag lets a blocking boost in one stage turn the later ones into immediate
 * returns. Scoring and the gem count are reported per stage, while the final dissolve event and
 * the unfreeze come once, after the last stage.
 */
#include "round/specials/diamonds/love_burst_diamond_feature.h"

#include "engine/core/yield_instruction.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/specials/diamonds/diamond_effect_support.h"
#include "round/specials/lucky/special_waits.h"
#include "round/specials/lucky/special_blueprints.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<LoveBurstDiamondFeature>(), BoardTypes::Register<GemGroupController>(),
     BoardTypes::Register<BoostController>(), true);
}

void LoveBurstDiamondFeature::OnCreated() {
  _particleSystemProxy = SpecialBlueprints::LoadLater<LoveBurstDiamondParticleSystemView>("LoveBurstDiamondParticleSystem");
}

void LoveBurstDiamondFeature::OnLevelInitialized() {
  DiamondFeature<LoveBurstDiamond>::OnLevelInitialized();
  // Keeps one slot ready, so removing the diamond needs no new list each time.
  _dissolveDiamondList.assign(1, nullptr);
}

void LoveBurstDiamondFeature::OnPostInit() {
  DiamondFeature<LoveBurstDiamond>::OnPostInit();
  engine::Ref<engine::GameObject> parent = board ? engine::Ref<engine::GameObject>(&board->gameObject()) : nullptr;
  _assetPoolParticleSystem = std::make_unique<DynamicAssetPool>(parent, 1);
}

void LoveBurstDiamondFeature::ProcessDiamondInternal(const std::shared_ptr<Entity>& item) {
  if (!item || !item->view) return;
  item->interactable = false;
  auto activation = std::make_shared<Activation>();
  _latest = activation;
  CoroutineExtensions::StartCoroutine(DissolveEffect(item, activation));
}

engine::Coroutine LoveBurstDiamondFeature::DissolveEffect(std::shared_ptr<Entity> diamond,
                                                          std::shared_ptr<Activation> activation) {
  // This shared flag outlives the feature, so the checks after each stage can tell whether members
  // may still be used.
  const auto alive = _alive;
  activation->hitActionBlocker = false;
  events->FreezeGame(true);
  if (_particleSystemProxy && _assetPoolParticleSystem) {
    if (auto particles = _assetPoolParticleSystem->CreateAssetFromPool(*_particleSystemProxy)) {
      particles->transform().SetPosition(DiamondEffects::ViewPosition(*diamond, board));
      DiamondEffects::Play(AudioManager::AvailableSounds::LoveDiamondDissolved);
      particles->Execute();
    }
  } else {
    DiamondEffects::Play(AudioManager::AvailableSounds::LoveDiamondDissolved);
  }
  // Read before the diamond is removed, so all three stages stay centred on the same cell.
  const IntVector2 origin = diamond->move.target;  // its last grid position
  DissolveDiamond(diamond);
  {
    const engine::RoutinePtr step = DissolvePattern(origin, _heartOffsetListStage1, activation).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  {
    const engine::RoutinePtr step = DissolvePattern(origin, _heartOffsetListStage2, activation).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  {
    const engine::RoutinePtr step = DissolvePattern(origin, _heartOffsetListStage3, activation).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  events->DiamondDissolved(DiamondTypes::LoveBurstDiamond, diamond);
  events->FreezeGame(false);
}

void LoveBurstDiamondFeature::DissolveDiamond(const std::shared_ptr<Entity>& diamond) {
  // Restores the single slot if the list has another size, which makes the index below valid.
  if (_dissolveDiamondList.size() != 1) _dissolveDiamondList.assign(1, nullptr);
  _dissolveDiamondList[0] = diamond;
  gemGroupController->RemoveGemsFromBoard(_dissolveDiamondList, GemDestroyEffectType::LoveBurstDiamondExplosion);
  // Clearing the slot stops the list from keeping the removed diamond alive until the next burst.
  _dissolveDiamondList[0] = nullptr;
}

// The span does not own its offsets, so the pattern must outlive the suspended coroutine; the
// static arrays passed by DissolveEffect do.
engine::Coroutine LoveBurstDiamondFeature::DissolvePattern(IntVector2 origin, std::span<const IntVector2> pattern,
                                                           std::shared_ptr<Activation> activation) {
  activation->dissolvedGemsList.clear();
  // A stage skipped here adds no entry to removedPerStage, scores nothing and does not wait.
  if (activation->hitActionBlocker) co_return;
  for (const IntVector2& offset : pattern) {
    // Near an edge the sum can leave the board: origin (0, 0) with offset (-1, 2) gives (-1, 2),
    // so the lookup has to be the one that checks validity.
    const IntVector2 cell(origin.x + offset.x, origin.y + offset.y);
    const auto item = grid->GetItemIfValid(cell);
    if (!EntityExtensions::IsGem(item)) continue;
    bool blocker = false;
    const bool fired = boostController && boostController->TriggerBoostOfGem(item, blocker);
    activation->hitActionBlocker = fired && blocker;
    // A gem whose boost fired is left out, so it is neither removed nor counted by this stage. If
    // five gems are collected and the sixth fires a blocking boost, the stage removes and scores
    // five.
    if (!fired) activation->dissolvedGemsList.push_back(item);
    if (activation->hitActionBlocker) break;
  }
  const int count = static_cast<int>(activation->dissolvedGemsList.size());
  activation->removedPerStage.push_back(count);
  if (Calculator) scoring->UpdateScore(count, *Calculator);
  events->DiamondDissolvedGems(DiamondTypes::LoveBurstDiamond, count);
  gemGroupController->RemoveGemsFromBoard(activation->dissolvedGemsList, GemDestroyEffectType::LoveBurstDiamondExplosion);
  // A blocked stage returns without its pause, so control reaches the unfreeze sooner. Unblocked,
  // the three stages wait about 0.3 s in all.
  if (activation->hitActionBlocker) co_return;
  co_yield std::make_shared<engine::WaitForSeconds>(TimeDissolvedStageRemain);
}
