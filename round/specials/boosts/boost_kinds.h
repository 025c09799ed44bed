#pragma once
// The identity of the ten boost kinds: type, icon and highlight blueprints, whether the
// kind takes over the board (answered to diamond effects that fire it), the bonus seconds
// a tap adds and whether the icon comes with the appearance effect. One table, read by
// BoostFeature; the dispatcher offers a tapped group to the kinds in this order.
#include "puzzle_engine/events/boost_features.h"
#include "round/model/boost_type.h"
#include "round/specials/boosts/boost_constants.h"

struct BoostIdentity {
  BoostType Type;
  const char* BlueprintKey;
  const char* HighlighterBlueprintKey;
  bool IsActionBlocker;
  float AdditionTimeOnActivation;
  bool IsIntroducedByBoostSpawnIcon;
};

template <class Kind>
struct BoostKind;  // the identity of the dispatcher's boost class Kind

#define GAME_BOOST_KIND(Kind, TypeExpr, Icon, Highlight, Blocker, Seconds, ByIcon)  \
  template <>                                                                       \
  struct BoostKind<Kind> {                                                          \
    static const BoostIdentity& Identity() {                                        \
      static const BoostIdentity identity{TypeExpr, Icon, Highlight, Blocker, Seconds, ByIcon}; \
      return identity;                                                              \
    }                                                                               \
  };

GAME_BOOST_KIND(EmpoweredColorSplashBoost, BoostType::MightySplash(), "EmpoweredColorSplashBoostIcon", "GemHighlight",
                false, 0.f, true)
GAME_BOOST_KIND(FlowerCubeBoost, BoostType::SuperCubeFlower(), "FlowerCubeBoostIcon", "GemHighlight", true,
                QmConfiguration::InGame::SuperCubeBoostTimeBonus, true)
GAME_BOOST_KIND(LuckyGemBoost, BoostType::Lucky(), "LuckyGemBoostIcon", "LuckyGemHighlight", true, 0.f, false)
GAME_BOOST_KIND(SuperNovaBlackHoleBoost, BoostType::BlackHoleSuperNova(), "SuperNovaBlackHoleBoostIcon",
                "GemHighlight", false, 0.f, true)
GAME_BOOST_KIND(BinaryBlackHoleBoost, BoostType::BlackHoleBinary(), "BinaryBlackHoleBoostIcon", "GemHighlight", false,
                0.f, true)
GAME_BOOST_KIND(SuperCubeBoost, BoostType::SuperCube(), "SuperCubeBoostIcon", "GemHighlight", true,
                QmConfiguration::InGame::SuperCubeBoostTimeBonus, true)
GAME_BOOST_KIND(BlackHoleBoost, BoostType::BlackHole(), "BlackHoleBoostIcon", "GemHighlight", false, 0.f, true)
GAME_BOOST_KIND(MysticBombBoost, BoostType::MysticBomb(), "MysticBombBoostIcon", "GemHighlight", false, 0.f, true)
GAME_BOOST_KIND(TimeBonusBoost, BoostType::TimeBonus(), "TimeBonusBoostIcon", "GemHighlight", false,
                QmConfiguration::InGame::TimeBoostBonus, true)
GAME_BOOST_KIND(ColorSplashBoost, BoostType::ColorSplash(), "ColorSplashBoostIcon", "GemHighlight", false, 0.f, true)

#undef GAME_BOOST_KIND
