/*
 * Turns the charge map into the stored array `_charge` and back, and looks up or clones its
 * records. The array has no keys, so saving puts the map key into the record's type and loading
 * reads it from there. The hooks in Describe run both steps.
 */
#include "puzzle_engine/level/power_up_config.h"

std::shared_ptr<PowerUpConfig::ChargeConfig> PowerUpConfig::GetChargeConfig(const std::string& type) const {
  const auto* found = charge.Find(type);
  if (!found || !*found || (*found)->single.empty()) return nullptr;
  return *found;
}

std::shared_ptr<PowerUpConfig> PowerUpConfig::Clone() const {
  auto copy = std::make_shared<PowerUpConfig>();
  copy->enabled = enabled;
  for (const auto& [key, record] : charge.entries()) {
    auto fresh = std::make_shared<ChargeConfig>();
    if (record) {
      // Assigning the vectors copies their values, so editing the clone's arrays leaves the source
      // alone.
      fresh->single = record->single;
      fresh->multi = record->multi;
    }
    copy->charge.Set(key, fresh);
  }
  return copy;
}

void PowerUpConfig::OnBeforeSerialize() {
  // Without this, a second save would append the records again.
  _charge.clear();
  for (const auto& [key, record] : charge.entries()) {
    if (record) record->type = key;
    _charge.push_back(record);
  }
}

// Adds to the map without clearing it first; null records are skipped.
void PowerUpConfig::OnAfterDeserialize() {
  for (const auto& record : _charge)
    if (record) charge.Set(record->type, record);
}

void PowerUpConfig::ChargeConfig::Describe(JsonFields<ChargeConfig>& f) {
  f.Field("type", &ChargeConfig::type).Field("single", &ChargeConfig::single).Field("multi", &ChargeConfig::multi);
}

void PowerUpConfig::Describe(JsonFields<PowerUpConfig>& f) {
  f.Field("enabled", &PowerUpConfig::enabled)
      .Field("_charge", &PowerUpConfig::_charge)
      // The stored form is refreshed from the map as the record is written.
      .OnSerializing([](const PowerUpConfig& c) { const_cast<PowerUpConfig&>(c).OnBeforeSerialize(); })
      .OnDeserialized([](PowerUpConfig& c) { c.OnAfterDeserialize(); });
}
