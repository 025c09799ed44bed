/*
 * Turns the outcome of file system work into results that callers can test. The delete and write
 * helpers catch std::exception, log one Error line and answer false. ClearDirectory is built on
 * DeleteFile and DeleteDirectory, so an entry that can't be removed logs its own line and lowers
 * the final answer. WriteAllBytes and ReadAllBytes work as a pair over AtomicFile: the reader
 * first settles what an interrupted write left behind, then loads the target.
 */
#include "platform_client/records/file_utils.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "platform_client/records/atomic_file.h"

namespace fs = std::filesystem;

namespace {
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
}  // namespace

void FileUtils::Touch(const std::string& path) {
  try {
    // Append mode keeps the content of a file that appears between the check and the open. The
    // temporary stream closes at the end of this statement, before the time is set.
    if (!fs::exists(path)) std::ofstream(path, std::ios::app | std::ios::binary);
    auto now = std::chrono::file_clock::from_sys(engine::Clock::UtcNow());
    std::error_code ec;
    fs::last_write_time(path, std::chrono::time_point_cast<fs::file_time_type::duration>(now), ec);
  } catch (...) {
  }
}

engine::DateTime FileUtils::GetLastWriteUtcTime(const std::string& path) {
  try {
    std::error_code ec;
    auto written = fs::last_write_time(path, ec);
    if (ec) return engine::DateTime::MinValue();
    auto sys = std::chrono::file_clock::to_sys(written);
    // A tick is 100 ns, so a file written one second after the Unix epoch adds 10,000,000 to
    // UnixEpochTicks.
    auto ticks = std::chrono::duration_cast<Ticks>(sys.time_since_epoch()).count();
    return engine::DateTime(engine::DateTime::UnixEpochTicks + ticks, engine::DateTimeKind::Utc);
  } catch (...) {
    return engine::DateTime::MinValue();
  }
}

bool FileUtils::DeleteFile(const std::string& path) {
  try {
    engine::DeleteFile(path);
    return true;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error deleting file: {0}", engine::ExceptionMessage(e));
    return false;
  }
}

bool FileUtils::DeleteDirectory(const std::string& path) {
  try {
    // Unlike a missing file in DeleteFile, a missing folder counts as a failure; the throw ends in
    // the catch below.
    if (!engine::DirectoryExists(path))
      throw engine::DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
    engine::DeleteDirectoryRecursive(path);
    return true;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error deleting directory: {0}", engine::ExceptionMessage(e));
    return false;
  }
}

bool FileUtils::ClearDirectory(const std::string& path) {
  if (!engine::DirectoryExists(path)) return true;
  // Paths are collected before anything is deleted, because changing a folder during its iteration
  // leaves it unspecified which entries are seen.
  std::vector<std::string> files, folders;
  std::error_code ec;
  // A listing error ends the loop; the entries found so far are still deleted, but the answer is
  // false.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    (it->is_directory(kindError) ? folders : files).push_back(it->path().string());
  }
  bool ok = !ec;
  if (ec) Utilities::Log::ErrorFormatted("Error deleting directory: {0}", ec.message());
  // The call stands left of && so that it still runs once ok is false.
  for (const auto& file : files) ok = DeleteFile(file) && ok;
  for (const auto& folder : folders) ok = DeleteDirectory(folder) && ok;
  return ok;
}

bool FileUtils::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  try {
    AtomicFile::WriteAllBytesAtomic(path, bytes);
    return true;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error writing file: {0}. {1}", path, engine::ExceptionMessage(e));
    return false;
  }
}

OptionalResult<std::vector<std::uint8_t>> FileUtils::ReadAllBytes(const std::string& path) {
  // The repair may bring back or remove the file, so it has to run before the read.
  if (!AtomicFile::ExistsAndRecoverFromAtomicWrite(path)) return OptionalResult<>::None;
  return OptionalResult<std::vector<std::uint8_t>>::Some(engine::ReadAllBytes(path));
}
