/*
 * Registers the two splash boosts and their controller, and holds the dissolve steps both boosts
 * share. Each feature passes in its own balance data, so the steps stay the same for both.
 */
#include "round/specials/color_splash/color_splash_boost_features.h"

#include "puzzle_engine/kernel/board_types.h"
#include "round/support/gem_group.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<ColorSplashBoostFeature>(), BoardTypes::Register<EmpoweredColorSplashBoostFeature>(),
     BoardTypes::Register<ColorSplashBoostController>(), true);
}

namespace ColorSplashRules {

bool Landscape() { return ScreenFormatDetectionHelper::IsLandscape(); }

void Dissolve(ColorSplashBoostController& controller, const ColorSplashBoostBalanceData& balance,
              GemGroupController& gems, ScoreSystem& scoring, IScoreCalculator* calculator,
              const std::shared_ptr<Entity>& item, const GemGroup& group, EntitySet& additionalGems) {
  // Emptied because the painted gems stay on the board; only the tapped group is removed here.
  additionalGems = EntitySet();
  // Runs before the removal because Execute may fall back on the tapped gem's cell.
  controller.Execute(balance, item);
  gems.RemoveGemGroupFromBoard(group, GemDestroyEffectType::Default);
  if (calculator) scoring.UpdateScore(group.Size(), *calculator);
}

}  // namespace ColorSplashRules
