/*
 * Keeps downloaded content as plain files below one folder. Reads, writes and lookups by key first
 * pass through SafeFilePath, which yields a full path or refuses the key, and only then touch the
 * disk. ReadText and IsCached can check the content against an expected MD5. The folder is trimmed
 * on construction and whenever Cleanup is called; Write does not trim, so the count may exceed
 * cacheSize in between.
 */
#include "platform_client/asset_bundles/file_cache.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/platform/file_io.h"
#include "foundation/utilities/log.h"
#include "platform_client/asset_bundles/file_util.h"
#include "platform_client/asset_bundles/md5_util.h"

namespace Zintu::Services::AssetBundleManager {

namespace fs = std::filesystem;

namespace {
// The last access; the earliest time when the file cannot be read.
std::chrono::system_clock::time_point AccessTime(const std::string& path) {
  // Files with unreadable times sort as the oldest, so Cleanup deletes them first.
  auto times = engine::GetFileTimes(path);
  return times ? times->lastAccess : std::chrono::system_clock::time_point::min();
}

// Compares whole segments: "a/../b" is caught, while "a..b" passes. Expects backslashes to have
// been turned into "/" already.
bool HasDotDotSegment(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Both paths must be resolved beforehand, since the comparison is purely textual. With root "/c",
// "/c/x" gives "x" and passes, "/d" gives "../d" and fails, and the root itself gives "." and
// fails.
bool IsBelow(const fs::path& path, const fs::path& root) {
  auto relative = path.lexically_relative(root);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool HasExpectedMd5(const std::optional<std::string>& md5) { return md5 && !md5->empty(); }
}  // namespace

const FileCache::ByAccessTimeComparer& FileCache::ByAccessTimeComparer::Instance() {
  static const ByAccessTimeComparer instance;
  return instance;
}

bool FileCache::ByAccessTimeComparer::operator()(const std::string& a, const std::string& b) const {
  return AccessTime(a) < AccessTime(b);
}

FileCache::FileCache(std::string cacheDirectory, int cacheSize)
    : _cacheDirectory(std::move(cacheDirectory)), _cacheSize(cacheSize) {
  Cleanup();
}

std::string FileCache::CreateFilePath(std::string_view path) const {
  std::string key(path);
  std::replace(key.begin(), key.end(), '\\', '/');
  key.erase(0, key.find_first_not_of('/'));
  if (key.find_first_not_of('/') == std::string::npos) key.clear();
  return engine::CombinePath(_cacheDirectory, key);
}

std::optional<std::string> FileCache::SafeFilePath(std::string_view path) {
  std::string key(path);
  std::replace(key.begin(), key.end(), '\\', '/');
  key.erase(0, key.find_first_not_of('/'));
  bool refused = key.empty() || key.find('\0') != std::string::npos || HasDotDotSegment(key);
  std::string full;
  if (!refused) {
    full = CreateFilePath(key);
    // Resolving follows links in the part of the path that exists, which the segment check cannot
    // see. The root is resolved too, so a cache folder that is itself reached through a link still
    // matches. An error while resolving counts as a refusal.
    std::error_code ec;
    auto root = fs::weakly_canonical(_cacheDirectory, ec);
    auto resolved = ec ? fs::path() : fs::weakly_canonical(full, ec);
    refused = ec || !IsBelow(resolved, root);
  }
  if (!refused) return full;
  if (_refusedKeys.insert(std::string(path)).second)
    Utilities::Log::ErrorFormatted("Refusing a cache path outside the cache folder: {0}", std::string(path));
  return std::nullopt;
}

OptionalResult<std::string> FileCache::ReadText(std::string_view path, const std::optional<std::string>& md5) {
  auto file = SafeFilePath(path);
  if (!file || !engine::FileExists(*file)) return OptionalResult<>::None;
  try {
    // An absent or empty MD5 means no check: the text is returned as found.
    if (!HasExpectedMd5(md5)) return OptionalResult<std::string>::Some(engine::ReadAllText(*file));
    auto bytes = engine::ReadAllBytes(*file);
    if (MD5Util::VerifyMd5Hash(bytes, *md5))
      return OptionalResult<std::string>::Some(std::string(bytes.begin(), bytes.end()));
    // A file that fails its check is deleted, so later lookups miss instead of hashing it again. A
    // read error, by contrast, leaves the file in place.
    FileUtil::DeleteFile(*file);
    return OptionalResult<>::None;
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error verifying hash: {0}", std::string(e.what()));
    return OptionalResult<>::None;
  }
}

bool FileCache::Write(std::string_view path, std::span<const std::uint8_t> bytes) {
  auto file = SafeFilePath(path);
  if (!file) return false;
  if (FileUtil::WriteAllBytes(*file, bytes)) return true;
  // A failed replacement can leave the earlier content under this key; deleting it keeps a stale
  // copy from being served.
  FileUtil::DeleteFile(*file);
  return false;
}

bool FileCache::Write(std::string_view path, std::string_view text) {
  return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileCache::IsCached(std::string_view path, const std::optional<std::string>& md5) {
  auto file = SafeFilePath(path);
  if (!file || !engine::FileExists(*file)) return false;
  if (!HasExpectedMd5(md5)) return true;
  try {
    // Unlike ReadText, a mismatch only answers false and leaves the file on disk.
    return MD5Util::VerifyMd5Hash(engine::ReadAllBytes(*file), *md5);
  } catch (const std::exception& e) {
    Utilities::Log::ErrorFormatted("Error reading file: {0}", std::string(e.what()));
    return false;
  }
}

void FileCache::Cleanup() {
  std::error_code ec;
  if (!fs::is_directory(_cacheDirectory, ec)) return;
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(_cacheDirectory, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Has its own error code, so one unreadable entry is skipped without ending the walk through
    // ec.
    std::error_code kind;
    if (it->is_regular_file(kind)) files.push_back(it->path().string());
  }
  // A negative cacheSize counts as 0, which keeps nothing.
  const auto keep = static_cast<std::size_t>(std::max(_cacheSize, 0));
  if (files.size() <= keep) return;
  // Earliest access first: the oldest go, the cacheSize most recently accessed stay.
  std::stable_sort(files.begin(), files.end(), ByAccessTimeComparer::Instance());
  // Deletion waits until the walk is over, so the iterator never sees the folder change. With 5
  // files and 3 to keep, indexes 0 and 1 go.
  for (std::size_t i = 0; i + keep < files.size(); ++i) FileUtil::DeleteFile(files[i]);
}

bool FileCache::Clear() { return FileUtil::ClearDirectory(_cacheDirectory); }

}  // namespace Zintu::Services::AssetBundleManager
