#pragma once
// The base of every leaderboard entry: the social-network user it stands for.
#include <optional>

#include "engine/runtime/type_name.h"
#include "shell/neighbours/facebook_user_data.h"

class IBackend;
class IFacebookManager;

class Player {
 public:
  virtual ~Player() = default;
  // None when the social layer does not know the user.
  std::optional<::FacebookUserData> FacebookUserData;

  // The social layer's answer: the record and the logged-in user exist and their ids are equal.
  bool IsMainPlayer(const IFacebookManager& facebook) const;
  // The record's id is the game server's user id; false without a record.
  bool IsMainPlayer(IBackend& backend) const;

  static void Describe(JsonFields<Player>& f) { f.Field("FacebookUserData", &Player::FacebookUserData); }
};

GAME_TYPE_NAME(Player, "Player")
