#pragma once
// Whole-file helpers. Failures are the engine's IOException family with the path in
// the message: FileNotFoundException "Could not find file '<path>'.",
// DirectoryNotFoundException "Could not find a part of the path '<path>'.", otherwise
// IOException with the system's reason.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
std::string ReadAllText(const std::string& path);
// Creates or truncates the file; the folder must exist.
void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteAllText(const std::string& path, std::string_view text);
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
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; an existing folder is no error.
void CreateDirectory(const std::string& path);
// Removes a folder and everything in it; a missing folder is no error.
void DeleteDirectoryRecursive(const std::string& path);
// Joins two path parts with one '/'.
std::string CombinePath(std::string_view a, std::string_view b);

}  // namespace engine
