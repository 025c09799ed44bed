#pragma once
// The team battle row cells' and charm popups' designer record: colours and sprites of a
// row in general and per team.
#include <memory>

#include "engine/render/color.h"
#include "engine/render/sprite.h"

class TbPlayerCellAssetsMappings {
 public:
  struct TbPlayerCellAssetMapping {
    // General
    engine::Color UserNameColor = engine::Color::white();
    engine::Color UserScoreColor = engine::Color::white();
    std::shared_ptr<const engine::Sprite> BgImage, DailyCharm, DailyCharmEmpty, RoundCharm, RoundCharmEmpty, BoostCharm,
        BoostCharmEmpty;
    // RedTeam
    engine::Color RedCellUserNameColor = engine::Color::white();
    engine::Color RedCellUserScoreColor = engine::Color::white();
    std::shared_ptr<const engine::Sprite> RedBgImg;
    // BlueTeam
    engine::Color BlueCellUserNameColor = engine::Color::white();
    engine::Color BlueCellUserScoreColor = engine::Color::white();
    std::shared_ptr<const engine::Sprite> BlueBgImg;
  };
  TbPlayerCellAssetMapping Mapping;
};
