// The developer round set-ups for the special pieces (developer builds only).
#if GAME_DEVELOPER_TOOLS
#include "round/config/specials_round_setups.h"

namespace {

using Boosts = GameConfigurationProvider::BoostProvider;

// Fills only what these rounds need; any setting not assigned here keeps the provider's own
// default, such as the normal game mode.
SeededRoundSetup Round(std::string name, std::uint32_t seed, LayoutSize layout, Boosts boosts,
                       IngameDiamondTypes diamonds) {
  SeededRoundSetup round{std::move(name), seed, {}};
  GameConfigurationProvider& setup = round.setup;
  setup.GeneralSetup.LayoutSize = layout;
  setup.Scenario = GameScenario::ScenarioType::Normal;
  setup.GameSetup.LuckyGemAvailable = true;
  setup.GameSetup.MoreLuckyEventActive = true;
  setup.GameSetup.Time = 60;
  setup.BoostSetup = boosts;
  // These rounds were recorded with fire mode on and an all-zero score balance.
  setup.GameSetup.FireModeAvailable = true;
  setup.ScoreSetup = {ScoreBalanceDataTypes::DevCustom, {}};
  setup.DiamondSetup.AvailableDiamonds = diamonds;
  return round;
}

// Starts from a set with every switch off and turns on the named ones. Pointers to members let a
// round list its boosts by name instead of by position in a row of nine flags.
Boosts With(std::initializer_list<bool Boosts::*> switches) {
  Boosts boosts;
  for (bool Boosts::*on : switches) boosts.*on = true;
  return boosts;
}

}  // namespace

std::vector<SeededRoundSetup> SpecialsRoundSetups::All() {
  using D = IngameDiamondTypes;
  // Each round holds a boost that no other round has, for example SuperCube in the first and
  // SuperNovaBlackhole in the last, so removing one loses coverage. The seeds and the two layouts
  // alternate with them: rounds one and three use 7 by 8, two and four 10 by 9.
  return {
      Round("GoldAlone", 101, LayoutSize::SevenByEight,
            With({&Boosts::MysticBomb, &Boosts::ColorSplash, &Boosts::SuperCube}), D::GoldDiamond),
      Round("TripleFireLaserLoveBurst", 202, LayoutSize::NineByTen,
            With({&Boosts::TimeBonus, &Boosts::MightySplash, &Boosts::Blackhole}),
            D::TripleMagicDiamond | D::LaserDiamond | D::LoveBurstDiamond),
      Round("MagicLaserPlasma", 303, LayoutSize::SevenByEight,
            With({&Boosts::MysticBomb, &Boosts::BinaryBlackhole, &Boosts::SuperCubeFlower}),
            D::MagicDiamond | D::LaserDiamond | D::PlasmaDiamond),
      Round("SuperNova", 404, LayoutSize::NineByTen,
            With({&Boosts::TimeBonus, &Boosts::ColorSplash, &Boosts::SuperNovaBlackhole}), D::AllNormal),
  };
}
#endif
