#pragma once
// The bundle container file, our own format. Little-endian throughout:
//
//   "GRBUNDLE"                         8 bytes of magic
//   u32 format version                 kFormatVersion
//   u32 entry count
//   u16 length, bytes                  the bundle's name
//   per entry:
//     u16 length, bytes                the entry's name (unique, no control characters)
//     u8  type                         BundleEntryType
//     u64 offset, u64 size             the entry's bytes, relative to the data area
//   data area                          everything after the index
//
// A scene entry's bytes are the name of the scene builder registered in code, since
// scenes are built by code, not stored. The reader checks every count, offset, size and
// name before using it and refuses anything else with BundleFormatException.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/exceptions.h"

namespace engine {

ENGINE_EXCEPTION(BundleFormatException, IOException, "Engine.BundleFormatException",
                 "The data is not a valid asset bundle.")

enum class BundleEntryType : std::uint8_t {
  Text = 1,     // UTF-8 text (settings, level data)
  Binary = 2,   // raw bytes (sounds and anything else)
  Texture = 3,  // a PNG image
  Scene = 4,    // the name of a registered scene builder
  Audio = 5,    // a 16-bit PCM WAV in the engine's sample rate
};

struct BundleEntry {
  std::string name;
  BundleEntryType type = BundleEntryType::Binary;
  std::uint64_t offset = 0;  // within the data area
  std::uint64_t size = 0;
};

class BundleFormat {
 public:
  static constexpr std::string_view kMagic = "GRBUNDLE";
  static constexpr std::uint32_t kFormatVersion = 1;
  static constexpr std::size_t kMaxNameBytes = 1024;
  static constexpr std::uint32_t kMaxEntries = 1u << 20;

  // Whether a name may stand in a bundle: 1 to kMaxNameBytes bytes, no control characters.
  static bool IsValidName(std::string_view name);
  static bool IsKnownType(std::uint8_t type);
};

// Builds a container. Entries keep the order they were added in, so the same input gives
// the same bytes.
class BundleWriter {
 public:
  explicit BundleWriter(std::string bundleName);
  // ArgumentException for an invalid or repeated name.
  void Add(std::string name, BundleEntryType type, std::span<const std::uint8_t> bytes);
  void AddText(std::string name, std::string_view text);
  void AddScene(std::string sceneName, std::string_view builderName);
  std::vector<std::uint8_t> Write() const;

 private:
  struct Pending {
    BundleEntry entry;
    std::vector<std::uint8_t> bytes;
  };
  std::string bundleName_;
  std::vector<Pending> entries_;
};

// The parsed index of a container; entry bytes stay in the caller's buffer.
struct BundleIndex {
  std::string bundleName;
  std::vector<BundleEntry> entries;
  std::size_t dataStart = 0;  // where the data area begins in the buffer

  static BundleIndex Read(std::span<const std::uint8_t> bytes);
  std::span<const std::uint8_t> Bytes(std::span<const std::uint8_t> buffer, const BundleEntry& entry) const;
};

}  // namespace engine
