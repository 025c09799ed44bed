#pragma once
// Whole-file helpers. Failures are the engine's IOException family with the path in
// the message: FileNotFoundException "Could not find file '<path>'.",
// DirectoryNotFoundException "Could not find a part of the path '<path>'.", otherwise
// IOException with the system's reason.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Who may read the files and folders the engine creates: Shared 0644 (folders 0755),
// Private 0600 (folders 0700) for credentials and other files only the game may read.
enum class FileMode : int { Shared = 0, Private = 1 };

std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
std::string ReadAllText(const std::string& path);
// Creates or truncates the file; the folder must exist.
void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteAllText(const std::string& path, std::string_view text);
// The same with the mode a newly created file gets; `flush` also forces the content to
// disk before returning (for files that are renamed into place afterwards).
void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes, FileMode mode, bool flush = false);
void WriteAllText(const std::string& path, std::string_view text, FileMode mode, bool flush = false);
// Forces a file's content, or a folder's entries (renames, new and deleted files), to
// disk. Flushing a folder with an empty path flushes the working folder.
void FlushFile(const std::string& path);
void FlushFolder(const std::string& path);
// The folder that holds the file ("" when the path has none).
std::string FolderOf(const std::string& path);
// Crash-safe replacement: the bytes go to a new file beside the target, which is flushed
// to disk and renamed over the target, then the folder is flushed. Readers see either
// the old or the new content, never a mix, also after a crash or power loss.
void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
void ReplaceFileAtomically(const std::string& path, std::string_view text);
// Removes what replacements of `path` left behind when their process was killed: the
// files "<path>.tmp-<pid>-<n>" whose process no longer runs, or that are older than
// `maxAgeSeconds` (no save takes that long). Errors are ignored; returns how many went.
int RemoveStaleReplacementFiles(const std::string& path, long maxAgeSeconds);
// Deleting a missing file is no error; a missing folder is.
void DeleteFile(const std::string& path);
// Renames a file, replacing the target when there is one.
void MoveFile(const std::string& from, const std::string& to);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; an existing folder is no error (and keeps its mode).
void CreateDirectory(const std::string& path, FileMode mode = FileMode::Shared);
// Removes a folder and everything in it; a missing folder is no error.
void DeleteDirectoryRecursive(const std::string& path);
// Size and times of a file; none when it cannot be read. The creation time is the birth
// time where the file system keeps one, else the last-write time.
struct FileTimes {
  std::uint64_t size = 0;
  std::chrono::system_clock::time_point lastAccess;
  std::chrono::system_clock::time_point lastWrite;
  std::chrono::system_clock::time_point creation;
};
std::optional<FileTimes> GetFileTimes(const std::string& path);
// Joins two path parts with one '/'.
std::string CombinePath(std::string_view a, std::string_view b);

}  // namespace engine
