#pragma once
// Who the device is: the persistent device identifier the game server, analytics and
// the error reporter carry, and the platform's device facts. Values are read once and
// kept for the process. Main thread only.
//
// The identifier is the decimal text of 7778 x 10^15 plus the first six bytes
// (little-endian) of the MD5 of "<device id><MAC>:<model> running Apportable": 19
// digits beginning with "7778". It is computed once per installation and kept in the
// preferences under "Zintu.Device.UniqueAndroidDeviceId". A machine without a stable
// identifier gets a random value in its place when the identifier is first computed.
//
// Raw device identifiers (the machine id, the MAC address, the hash input) are never
// written to any log.
#include <cstdint>
#include <span>
#include <string>

class DeviceId {
 public:
  static constexpr const char* PreferenceKey = "Zintu.Device.UniqueAndroidDeviceId";
  static constexpr std::uint32_t IdentifierPrefix = 7778;

  // The identifier; the first read takes NativeUniqueIdentifier and keeps it.
  static std::string uniqueIdentifier();
  // Empties the kept identifier, so the next read goes to the preferences again
  // (used after importing an older client's identifier into the preference key).
  static void ClearUniqueIdentifier();

  static std::string NativeUniqueIdentifier() { return AndroidUniqueIdentifierCached(); }
  // The stored identifier, or a new one that is stored (and saved) at once.
  static std::string AndroidUniqueIdentifierCached();
  // Computes a fresh identifier from the device facts.
  static std::string AndroidUniqueIdentifier();
  // prefix x 10^15 + the little-endian number of the first six MD5 bytes of `text`.
  static std::string HashIdentifier(std::uint32_t prefix, const std::string& text);
  // The same from digest bytes already made (at least six).
  static std::string IdentifierFromDigest(std::uint32_t prefix, std::span<const std::uint8_t> digest);

  // Each read once and kept (the model is also offered unkept, AndroidDeviceModel).
  static std::string AndroidId();  // the machine's stable id here
  static std::string AndroidDeviceModel();
  static std::string AndroidModel();
  static std::string AndroidManufacturer();
  static std::string AndroidDeviceCode();
  static std::int32_t AndroidApiLevel();
  // No Wi-Fi MAC address is read on this platform: always empty.
  static std::string AndroidMacAddress();

  // Forgets every kept value (tests: a fresh process).
  static void ResetForTests();
};
