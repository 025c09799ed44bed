#pragma once
// The league screens' shared data tables, filled in code: per league its name key and
// badges, the six profile avatars and the country flags. Sprites are drawn at first use.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/tournament_calls.h"
#include "engine/render/sprite.h"
#include "shell/types/global_tournament_league.h"

class GlobalTournamentLeagueDataMappings {
 public:
  struct LeagueDataMapping {
    GlobalTournamentLeague League = GlobalTournamentLeague::Bronze;
    std::string LeagueNameLocalizationKey;
    std::shared_ptr<const engine::Sprite> BadgeImage, LeagueImage, LeagueImageSmall;
    std::string GetLeagueName() const;
  };
  std::vector<LeagueDataMapping> LeagueDataMappings;

  // The first record of that league; none for no league.
  const LeagueDataMapping* GetLeagueDataMapping(std::optional<GlobalTournamentLeague> league) const;
  static std::shared_ptr<const GlobalTournamentLeagueDataMappings> Generated();
};

class GlobalTournamentAvatarMapping {
 public:
  struct Entry {
    ::ProfileImage ProfileImage = ::ProfileImage::Default;
    std::shared_ptr<const engine::Sprite> Sprite;
  };
  std::vector<Entry> Entries;

  const Entry* GetEntry(::ProfileImage profileImage) const;
  // Default (a plain silhouette) and the six avatars.
  static std::shared_ptr<const GlobalTournamentAvatarMapping> Generated();
};

class GlobalTournamentFlags {
 public:
  struct Entry {
    std::string CountryCode;
    std::string LocalizationKey = "country_";
    std::shared_ptr<const engine::Sprite> FlagSprite;
  };
  std::vector<Entry> Entries;

  // The first entry of that code; none when the table lacks it.
  const Entry* Find(const std::string& countryCode) const;
  static std::shared_ptr<const GlobalTournamentFlags> Generated();
};

namespace LeagueArt {
// Three stripes whose colours follow from the code, so each country keeps its look.
std::shared_ptr<const engine::Sprite> FlagSprite(const std::string& countryCode);
// The reward icons by reward type; none for no type.
std::shared_ptr<const engine::Sprite> RewardSprite(std::optional<GlobalTournamentReward> type);
}  // namespace LeagueArt
