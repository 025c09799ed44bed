#pragma once
// Settings of the power-up meter: charge values per kind of removed piece. The map is
// stored as the array `_charge`, refreshed before storing and read back after loading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/util/ordered_map.h"

class PowerUpConfig {
 public:
  class ChargeConfig {
   public:
    std::string type;
    std::vector<std::int32_t> single;
    std::vector<std::int32_t> multi;
    static void Describe(JsonFields<ChargeConfig>& f);
  };

  bool enabled = false;
  OrderedMap<std::string, std::shared_ptr<ChargeConfig>> charge;
  std::vector<std::shared_ptr<ChargeConfig>> _charge;  // the stored form of charge

  // The record for the type when it has single charge values, else none.
  std::shared_ptr<ChargeConfig> GetChargeConfig(const std::string& type) const;
  // New records sharing the source records' value arrays; they have no type until stored.
  std::shared_ptr<PowerUpConfig> Clone() const;

  void OnBeforeSerialize();
  void OnAfterDeserialize();

  static void Describe(JsonFields<PowerUpConfig>& f);
};

namespace PowerUpConfigExtensioons {
inline std::shared_ptr<PowerUpConfig::ChargeConfig> TryGetChargeConfig(const std::shared_ptr<PowerUpConfig>& config,
                                                                       const std::string& type) {
  return config ? config->GetChargeConfig(type) : nullptr;
}
}  // namespace PowerUpConfigExtensioons

GAME_TYPE_NAME(PowerUpConfig, "PowerUpConfig")
GAME_TYPE_NAME(PowerUpConfig::ChargeConfig, "PowerUpConfig.ChargeConfig")
