/*
 * Keeps files in a folder under caller-given names and trims the folder to its limits at
 * construction. Each access by name goes through CreateFilePath, then to FileUtils or AtomicFile
 * for the disk work. Cleanup relies on the listing being sorted most recent first, so it deletes
 * from the back. Writes don't check the limits, so the folder can outgrow them until Cleanup runs
 * again.
 */
#include "platform_client/storage/file_cache.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/crypto_utils.h"
#include "foundation/utilities/log.h"
#include "platform_client/records/atomic_file.h"
#include "platform_client/records/file_utils.h"

namespace Zintu::Core::Cache {
namespace {

std::int64_t LocalTicks(std::chrono::system_clock::time_point moment) {
  auto local = moment + engine::Clock::UtcOffset();
  // One tick is a ten-millionth of a second, so 1.5 s becomes 15,000,000. Counting starts at the
  // system clock's epoch, so these values serve for ordering within a listing.
  return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
             local.time_since_epoch())
      .count();
}

bool Matches(const std::vector<std::uint8_t>& bytes, const std::string& md5) {
  return CryptoUtils::VerifyMd5Hash(engine::crypto::ByteView(bytes.data(), bytes.size()), md5);
}

}  // namespace

const ReversedByAccessTimeComparer& ReversedByAccessTimeComparer::Instance() {
  static const ReversedByAccessTimeComparer comparer;
  return comparer;
}

FileCache::FileCache(std::string cacheDirectory, std::int32_t maxNumberOfFiles, std::int64_t maxSizeInBytes)
    : _cacheDirectory(std::move(cacheDirectory)), _maxNumberOfFiles(maxNumberOfFiles), _maxSizeInBytes(maxSizeInBytes) {
  // Only the file count is capped here; the byte limit may have any value.
  if (_maxNumberOfFiles > MaxFilesLimit)
    throw engine::ArgumentException("Cache capping currently does support large caches efficiently");
  Cleanup();
}

OptionalResult<std::vector<std::uint8_t>> FileCache::ReadBytes(std::string_view path,
                                                               const std::optional<std::string>& md5) {
  try {
    // Inside the try, so a name that CreateFilePath refuses is logged and gives none. Write,
    // IsCached and Delete let the same exception reach the caller.
    const std::string full = CreateFilePath(path);
    auto bytes = FileUtils::ReadAllBytes(full);
    // A file that can't be read skips the hash check and its empty result is returned below,
    // without a log line from here.
    if (bytes.HasValue() && md5 && !Matches(bytes.Value(), *md5)) {
      FileUtils::DeleteFile(full);
      return OptionalResult<>::None;
    }
    return bytes;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error readin file: {0} {1}", std::string(path), engine::ExceptionMessage(e));
    return OptionalResult<>::None;
  }
}

OptionalResult<std::string> FileCache::ReadText(std::string_view path, const std::optional<std::string>& md5) {
  auto bytes = ReadBytes(path, md5);
  if (bytes.HasNothing()) return OptionalResult<>::None;
  return OptionalResult<std::string>::Some(std::string(bytes.Value().begin(), bytes.Value().end()));
}

bool FileCache::Write(std::string_view path, std::span<const std::uint8_t> bytes) {
  return FileUtils::WriteAllBytes(CreateFilePath(path), bytes);
}

bool FileCache::Write(std::string_view path, std::string_view text) {
  return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileCache::IsCached(std::string_view path, const std::optional<std::string>& md5) {
  const std::string full = CreateFilePath(path);
  // Without a hash the content isn't read; the check also recovers a file left by an interrupted
  // atomic write.
  if (!md5) return AtomicFile::ExistsAndRecoverFromAtomicWrite(full);
  auto bytes = FileUtils::ReadAllBytes(full);
  return bytes.HasValue() && Matches(bytes.Value(), *md5);
}

void FileCache::Delete(std::string_view path) {
  const std::string full = CreateFilePath(path);
  if (AtomicFile::ExistsAndRecoverFromAtomicWrite(full)) FileUtils::DeleteFile(full);
}

bool FileCache::Clear() { return FileUtils::ClearDirectory(_cacheDirectory); }

void FileCache::Cleanup() {
  if (!engine::DirectoryExists(_cacheDirectory)) return;
  std::vector<CacheFileInfo> listing;
  // Index of the oldest file not yet deleted. Both passes share it, so the count pass resumes
  // where the size pass stopped.
  std::ptrdiff_t position = -1;
  bool listed = false;
  if (_maxSizeInBytes > 0) {
    listing = GetDirectoryListing();
    listed = true;
    std::vector<std::int64_t> sizes;
    std::int64_t total = 0;
    for (const auto& entry : listing) {
      auto times = engine::GetFileTimes(entry.Path);
      // A file whose details can't be read counts as 0 bytes, which keeps sizes aligned with
      // listing by index.
      sizes.push_back(times ? static_cast<std::int64_t>(times->size) : 0);
      total += sizes.back();
    }
    position = static_cast<std::ptrdiff_t>(listing.size()) - 1;
    // Sizes 6, 6, 6 with a limit of 10: the total goes 18, 12, 6, so the two oldest go and the
    // newest stays. A single file above the limit is deleted as well.
    while (position >= 0 && total > _maxSizeInBytes) {
      FileUtils::DeleteFile(listing[static_cast<std::size_t>(position)].Path);
      total -= sizes[static_cast<std::size_t>(position)];
      --position;
    }
  }
  if (_maxNumberOfFiles <= 0) return;
  if (!listed) {
    listing = GetDirectoryListing();
    position = static_cast<std::ptrdiff_t>(listing.size()) - 1;
  }
  // Positions are zero-based: with five files and a limit of 3, positions 4 and 3 are deleted and
  // the loop stops at 2.
  for (; position >= _maxNumberOfFiles; --position)
    FileUtils::DeleteFile(listing[static_cast<std::size_t>(position)].Path);
}

std::vector<CacheFileInfo> FileCache::GetDirectoryListing() const {
  std::vector<CacheFileInfo> listing;
  std::error_code ec;
  // The error_code overloads keep the walk from throwing; an error ends it, and the files found so
  // far are still sorted and returned.
  for (std::filesystem::recursive_directory_iterator it(_cacheDirectory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // Uses its own error code, so one unreadable entry is skipped without ending the walk.
    if (!it->is_regular_file(kind)) continue;
    const std::string path = it->path().string();
    auto times = engine::GetFileTimes(path);
    if (!times) continue;
    listing.push_back({path, LocalTicks(std::max(times->lastAccess, times->creation))});
  }
  std::sort(listing.begin(), listing.end(), ReversedByAccessTimeComparer::Instance());
  return listing;
}

std::string FileCache::CreateFilePath(std::string_view path) const {
  std::string name(path);
  std::replace(name.begin(), name.end(), '\\', '/');
  // For a name made only of slashes the search gives npos, which erases the whole string and leads
  // to the exception below.
  name.erase(0, name.find_first_not_of('/'));
  if (name.empty() || name.find_first_not_of('/') == std::string::npos)
    throw engine::ArgumentException("The cache path must name a file.", "path");
  return engine::CombinePath(_cacheDirectory, name);
}

}  // namespace Zintu::Core::Cache
