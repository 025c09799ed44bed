#pragma once
// The boost shop's price table from "Settings/BoostSettings": {"boosts": [{"BaseType",
// "Price", "ResourceType"}]}, the types by name or number; a later entry for a kind wins.
#include <map>
#include <string_view>

#include "foundation/injection/inject.h"
#include "shell/economy_contracts/boost_configuration.h"

class BoostConfigurations : public IBoostConfigurations, public Injection::Injectable {
 public:
  static constexpr const char* SettingsPath = "Settings/BoostSettings";

  void Initialize() override;
  void InitializeFromText(std::string_view json);
  // A kind without entry (Lucky) fails as a missing key.
  const BoostConfiguration& operator[](BoostBaseType type) const override;
  const std::map<BoostBaseType, BoostConfiguration>& Entries() const { return configurations_; }

 private:
  std::map<BoostBaseType, BoostConfiguration> configurations_;
};

GAME_TYPE_NAME(BoostConfigurations, "BoostConfigurations")
