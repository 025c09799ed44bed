#pragma once
// The local game-services platform's record file in the game's JSON layer:
// {"signedIn": true, "achievements": [{"id": "…", "completed": false, "steps": 3}]}.
#include "sdk/game_services/local_game_services.h"

class GameServicesRecordCodec : public sdk::IGameServicesRecordCodec {
 public:
  std::string Write(const sdk::GameServicesRecords& records) const override;
  std::optional<sdk::GameServicesRecords> Read(const std::string& text) const override;
};
