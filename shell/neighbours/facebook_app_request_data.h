#pragma once
// The data text of a life app request: five fields joined by ":" with no escaping. The game
// server writes it as a digest, the client writes it back on accept and reads received ones.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"

struct FacebookAppRequestData {
  enum class ActionType : int { Send = 0, AskFor = 1, SendResponse = 2, AskResponse = 3 };
  enum class Gift : int { Life = 0, Coins = 1 };

  static constexpr const char* TemplateMismatch = "The given app request data does not match the specific template.";

  ActionType Action = ActionType::Send;
  Gift Item = Gift::Life;
  std::int32_t Amount = 0;  // -1 is written as an empty field
  std::int32_t Timestamp = 0;
  std::string Payload;

  FacebookAppRequestData() = default;
  FacebookAppRequestData(ActionType action, Gift item, std::int32_t amount, std::int32_t timestamp, std::string payload)
      : Action(action), Item(item), Amount(amount), Timestamp(timestamp), Payload(std::move(payload)) {}

  static std::string ToBackendString(const FacebookAppRequestData& data);
  // Not five fields: logs the text and throws engine::ArgumentException(TemplateMismatch); a
  // field that is not a decimal 32-bit number throws engine::FormatException (or Overflow).
  static FacebookAppRequestData FromBackendString(std::string_view text);

  bool operator==(const FacebookAppRequestData&) const = default;
};

GAME_ENUM(FacebookAppRequestData::ActionType, GAME_ENUM_WIRE(Send, "send_life"), GAME_ENUM_WIRE(AskFor, "ask_life"),
          GAME_ENUM_WIRE(SendResponse, "send_life_response"), GAME_ENUM_WIRE(AskResponse, "ask_life_response"))
GAME_ENUM(FacebookAppRequestData::Gift, GAME_ENUM_WIRE(Life, "lives"), GAME_ENUM_WIRE(Coins, "coins"))
GAME_TYPE_NAME(FacebookAppRequestData, "FacebookAppRequestData")
