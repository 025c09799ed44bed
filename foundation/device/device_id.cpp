#include "foundation/device/device_id.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/crypto/digest.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace {
struct Cache {
  std::string uniqueIdentifier;
  std::string androidId;
  std::string androidManufacturer;
  std::string androidModel;
  std::string androidDeviceCode;
  std::int32_t androidApiLevel = 0;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}
}  // namespace

std::string DeviceId::uniqueIdentifier() {
  auto& cache = TheCache();
  if (cache.uniqueIdentifier.empty()) cache.uniqueIdentifier = NativeUniqueIdentifier();
  return cache.uniqueIdentifier;
}

void DeviceId::ClearUniqueIdentifier() { TheCache().uniqueIdentifier.clear(); }

std::string DeviceId::AndroidUniqueIdentifierCached() {
  auto& prefs = engine::PlayerPrefs::Instance();
  if (prefs.HasKey(PreferenceKey)) return prefs.GetString(PreferenceKey);
  std::string identifier = AndroidUniqueIdentifier();
  prefs.SetString(PreferenceKey, identifier);
  // Saved at once: an identifier lost to a crash before the next save would give the
  // installation a second identity.
  prefs.Save();
  return identifier;
}

namespace {

// 128 bits from the engine generator on a state drawn from the system's entropy source.
std::string RandomStandInForMachineId() {
  std::random_device device;
  engine::Random::StateBytes state{};
  do {
    for (auto& b : state) b = static_cast<std::uint8_t>(device());
  } while (std::all_of(state.begin(), state.end(), [](std::uint8_t b) { return b == 0; }));
  engine::Random random;
  random.SetState(state);
  char text[33];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random.NextUInt(), random.NextUInt(), random.NextUInt(),
                random.NextUInt());
  return text;
}

}  // namespace

std::string DeviceId::AndroidUniqueIdentifier() {
  std::string machineId = AndroidId();
  if (machineId.empty()) {
    // Without it every such machine (containers, mostly) would share one identifier.
    // The stand-in only lives in this hash input; the identifier made from it is kept.
    machineId = RandomStandInForMachineId();
    engine::Log::Info("[DeviceId] This machine offers no stable identifier; a random value stands in for it.");
  }
  std::string model = AndroidModel() + " running Apportable";
  std::string joined = machineId + AndroidMacAddress() + ":" + model;
  // The joined text is made of raw device identifiers: it is hashed, never logged.
  return HashIdentifier(IdentifierPrefix, joined);
}

std::string DeviceId::HashIdentifier(std::uint32_t prefix, const std::string& text) {
  return IdentifierFromDigest(prefix, engine::crypto::Md5(text));
}

std::string DeviceId::IdentifierFromDigest(std::uint32_t prefix, std::span<const std::uint8_t> digest) {
  if (digest.size() < 6) throw engine::ArgumentException("A digest of at least six bytes is needed.", "digest");
  std::uint64_t number = 0;
  for (int i = 5; i >= 0; --i) number = (number << 8) | digest[static_cast<std::size_t>(i)];
  // Unsigned 64-bit arithmetic, wrapping as the platform's unchecked addition does.
  std::uint64_t identifier = static_cast<std::uint64_t>(prefix) * 1'000'000'000'000'000ULL + number;
  return std::to_string(identifier);
}

std::string DeviceId::AndroidId() {
  auto& id = TheCache().androidId;
  // The value itself is never logged.
  if (id.empty()) id = engine::CurrentDeviceFacts().machineId;
  return id;
}

std::string DeviceId::AndroidDeviceModel() { return engine::CurrentDeviceFacts().model; }

std::string DeviceId::AndroidModel() {
  auto& cache = TheCache();
  if (cache.androidModel.empty()) cache.androidModel = engine::CurrentDeviceFacts().model;
  return cache.androidModel;
}

std::string DeviceId::AndroidManufacturer() {
  auto& cache = TheCache();
  if (cache.androidManufacturer.empty()) cache.androidManufacturer = engine::CurrentDeviceFacts().manufacturer;
  return cache.androidManufacturer;
}

std::string DeviceId::AndroidDeviceCode() {
  auto& cache = TheCache();
  if (cache.androidDeviceCode.empty()) cache.androidDeviceCode = engine::CurrentDeviceFacts().deviceCode;
  return cache.androidDeviceCode;
}

std::int32_t DeviceId::AndroidApiLevel() {
  auto& cache = TheCache();
  if (cache.androidApiLevel == 0) cache.androidApiLevel = engine::CurrentDeviceFacts().apiLevel;
  return cache.androidApiLevel;
}

std::string DeviceId::AndroidMacAddress() { return {}; }

void DeviceId::ResetForTests() { TheCache() = Cache(); }
