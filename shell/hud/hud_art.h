#pragma once
// The menu's generated pictures: resource icons (coin, gold bar, heart, experience star),
// the navigation icons and the bars' pill. Drawn when asked; screens keep what they use.
#include <memory>

#include "engine/render/sprite.h"

namespace HudArt {

enum class Icon : int {
  Coin, Gold, Heart, Star, Home, Inbox, Wheel, Missions, Settings, Trophy, Globe, Shield, Plus, Infinity, Avatar,
  ArrowUp, ArrowDown, Event,
};

std::shared_ptr<engine::Sprite> IconSprite(Icon icon);
// A horizontal white pill for bars and counters (sliced).
std::shared_ptr<engine::Sprite> PillSprite();

}  // namespace HudArt
