#pragma once
// The colour splash and its empowered form: the tapped group goes as a plain tap and a
// bottle paints gems around a random spot the group's colour; they differ in how many.
#include "engine/runtime/type_name.h"
#include "round/specials/boosts/boost_feature.h"
#include "round/specials/color_splash/color_splash_boost_controller.h"

namespace ColorSplashRules {
// The group removed and scored after the bottle has left.
void Dissolve(ColorSplashBoostController& controller, const ColorSplashBoostBalanceData& balance,
              GemGroupController& gems, ScoreSystem& scoring, IScoreCalculator* calculator,
              const std::shared_ptr<Entity>& item, const GemGroup& group, EntitySet& additionalGems);
bool Landscape();
}  // namespace ColorSplashRules

class ColorSplashBoostFeature : public BoostFeature<ColorSplashBoost> {
 public:
  void InitializeSubsystem() override { Balance = ColorSplashBoostBalanceData::Default(ColorSplashRules::Landscape()); }
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override {
    ColorSplashRules::Dissolve(*colorSplashBoostController, Balance, *gemGroupController, *Scoring, Calculator.get(),
                               item, *group, additionalGems);
  }
  ColorSplashBoostBalanceData Balance;

 private:
  ColorSplashBoostController* colorSplashBoostController = nullptr;
  GAME_INJECT(BoostFeature<ColorSplashBoost>, colorSplashBoostController)
};

class EmpoweredColorSplashBoostFeature : public BoostFeature<EmpoweredColorSplashBoost> {
 public:
  void InitializeSubsystem() override {
    Balance = ColorSplashBoostBalanceData::Empowered(ColorSplashRules::Landscape());
  }
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override {
    ColorSplashRules::Dissolve(*colorSplashBoostController, Balance, *gemGroupController, *Scoring, Calculator.get(),
                               item, *group, additionalGems);
  }
  ColorSplashBoostBalanceData Balance;

 private:
  ColorSplashBoostController* colorSplashBoostController = nullptr;
  GAME_INJECT(BoostFeature<EmpoweredColorSplashBoost>, colorSplashBoostController)
};

GAME_TYPE_NAME(ColorSplashBoostFeature, "ColorSplashBoostFeature")
GAME_TYPE_NAME(EmpoweredColorSplashBoostFeature, "EmpoweredColorSplashBoostFeature")
