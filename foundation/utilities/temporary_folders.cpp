/*
 * Makes a new folder under the engine's cache path from eight random bytes written as hex, trying
 * up to 100 names.
 */
#include "foundation/utilities/temporary_folders.h"

#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

#include "engine/platform/data_folders.h"
#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/crypto_utils.h"

std::string TemporaryFolders::GetTemporaryCachePath() { return engine::DataFolders::TemporaryCachePath(); }

std::string TemporaryFolders::CreateRandomTemporaryDirectory() {
  // Folder names are no game decision: they draw from their own generator, never the
  // shared one that replays depend on.
  static std::mutex lock;
  // Seeded once and shared by later calls, which is why drawing from it needs the lock; the file
  // system work runs outside the lock.
  static engine::Random names(static_cast<std::int32_t>(std::random_device{}()));
  std::filesystem::path base(GetTemporaryCachePath());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::uint8_t bytes[8];
    {
      std::lock_guard guard(lock);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(names.NextUInt());
    }
    auto path = base / CryptoUtils::HashToString(bytes);
    std::error_code ec;
    // The result is true only if this call made the folder. False without an error means the name
    // was taken, and the loop draws another.
    if (std::filesystem::create_directories(path, ec)) return path.string();
    if (ec) throw engine::IOException("Could not create a folder in " + base.string() + ": " + ec.message());
  }
  throw engine::IOException("Could not find a free folder name in " + base.string());
}
