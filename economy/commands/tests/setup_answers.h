/*
 * Builds the JSON text of a set-up answer from a few numbers, so a test can change one value and
 * keep the rest plausible. Text() joins the pieces by hand and checks nothing; applicationSetup
 * goes in unquoted and must therefore be a complete JSON value itself.
 */
#pragma once
// Game set-up answers in the server's shape.
#include <cstdint>
#include <string>

namespace economy_testing {

struct SetupAnswer {
  std::int32_t level = 12;
  std::int64_t xp = 250000;
  std::int32_t lives = 3;
  std::int32_t secondsToNewLife = 100;
  std::int32_t gold = 40;
  std::int32_t coins = 2500;
  std::int32_t averageScore = 90000;
  std::int32_t boosts = 4;
  std::string applicationSetup = R"({"remaining_challenge_time":"3600","ios_force_update":"force"})";

  std::string Text() const {
    // One number serves all five boost kinds, so an answer with different stocks per kind can't be
    // built here.
    std::string n = std::to_string(boosts);
    std::string entry = "{\"amount\":" + n + "}";
    return "{\"user_data\":{\"lives_new\":" + std::to_string(lives) +
           ",\"seconds_left_to_new_life\":" + std::to_string(secondsToNewLife) +
           ",\"current_level\":" + std::to_string(level) + ",\"xp\":" + std::to_string(xp) +
           ",\"gold_total\":" + std::to_string(gold) + ",\"coins_total\":" + std::to_string(coins) +
           ",\"average_score\":" + std::to_string(averageScore) + ",\"week_highscore\":7000}," +
           "\"boost_data\":{\"boosts\":{\"bomb\":" + entry + ",\"time\":" + entry + ",\"color\":" + entry +
           ",\"hole\":" + entry + ",\"sort\":" + entry + "}}," +
           "\"unlimited_resources\":{\"lives\":0,\"bomb\":0,\"time\":0,\"color\":0,\"hole\":0,\"sort\":0}," +
           "\"application_setup\":" + applicationSetup + "}";
  }
};

}  // namespace economy_testing
