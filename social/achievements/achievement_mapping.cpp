/*
 * Splits the build's semicolon-separated identifier list once, on first use, and hands out the
 * same map from then on. An identifier belongs to a type by its position in the list alone.
 */
#include "social/achievements/achievement_mapping.h"

#include <sstream>
#include <vector>

#ifndef GAME_ACHIEVEMENT_IDS
// Placeholders of the console's 18-character form, for builds without the real entry.
#define GAME_ACHIEVEMENT_IDS \
  "CgkIlocalAchieve01;CgkIlocalAchieve02;CgkIlocalAchieve03;CgkIlocalAchieve04;CgkIlocalAchieve05;CgkIlocalAchieve06"
#endif

namespace Achievement {

const std::map<Type, std::string>& AchievementMapping() {
  static const std::map<Type, std::string> mapping = [] {
    std::vector<std::string> ids;
    std::stringstream all(GAME_ACHIEVEMENT_IDS);
    for (std::string id; std::getline(all, id, ';');) ids.push_back(id);
    // Keeps ids[0] to ids[5] in range whatever the list's length: four entries are padded with two
    // empty strings, and a seventh is dropped.
    ids.resize(6);
    return std::map<Type, std::string>{{Type::LevelUp, ids[0]},   {Type::ConnectFacebook, ids[1]},
                                       {Type::GetLive, ids[2]},   {Type::HighScore, ids[3]},
                                       {Type::BoostRound, ids[4]}, {Type::Top3, ids[5]}};
  }();
  return mapping;
}

}  // namespace Achievement
