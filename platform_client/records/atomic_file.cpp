/*
 * Both public writers wrap their content in a lambda and share one replacement sequence, which
 * first rejects reserved names and repairs leftovers of an earlier run. The state lives only in
 * which of the three files exist, so the order of renames and deletions is what makes an
 * interruption recoverable.
 */
#include "platform_client/records/atomic_file.h"

#include "engine/runtime/exceptions.h"

void AtomicFile::WriteAllTextAtomic(const std::string& path, std::string_view text, engine::FileMode mode) {
  WriteDataAtomic(
      path, [&](const std::string& newPath) { engine::WriteAllText(newPath, text, mode); }, mode);
}

void AtomicFile::WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                                     engine::FileMode mode) {
  WriteDataAtomic(
      path, [&](const std::string& newPath) { engine::WriteAllBytes(newPath, bytes, mode); }, mode);
}

void AtomicFile::WriteDataAtomic(const std::string& path, const std::function<void(const std::string&)>& writer,
                                 engine::FileMode mode) {
  AssertLegalPath(path);
  RevertFailedSaveIfNeeded(path);
  CreateDirectoryForFile(path, mode);
  const std::string newPath = GetNewFilePath(path);
  const std::string oldPath = GetTempFilePath(path);
  writer(newPath);
  // The new content must be on disk before any rename makes it the file.
  engine::FlushFile(newPath);
  // On a first write there is no old file to move aside, so P._tt isn't created.
  if (engine::FileExists(path)) engine::MoveFile(path, oldPath);
  engine::MoveFile(newPath, path);
  engine::FlushFolder(engine::FolderOf(path));
  if (engine::FileExists(oldPath)) engine::DeleteFile(oldPath);
}

void AtomicFile::RevertFailedSaveIfNeeded(const std::string& path) {
  const std::string newPath = GetNewFilePath(path);
  const std::string oldPath = GetTempFilePath(path);
  const bool hasTarget = engine::FileExists(path);
  const bool hasNew = engine::FileExists(newPath);
  const bool hasOld = engine::FileExists(oldPath);
  // Stopped between the two renames. The old file moves back before P._nn is deleted: a stop in
  // between leaves P and P._nn, which the last branch handles, whereas P._tt alone matches no
  // branch.
  if (hasNew && hasOld && !hasTarget) {
    engine::MoveFile(oldPath, path);
    engine::DeleteFile(newPath);
  } else if (!hasNew && hasOld && hasTarget) {
    engine::DeleteFile(oldPath);
  } else if (hasNew) {
    // The writer may have stopped halfway, so this content can't be relied on.
    engine::DeleteFile(newPath);
  }
}

bool AtomicFile::ExistsAndRecoverFromAtomicWrite(const std::string& path) {
  // Repair comes first, since a file still moved aside would count as missing.
  RevertFailedSaveIfNeeded(path);
  return engine::FileExists(path);
}

void AtomicFile::AssertLegalPath(const std::string& path) {
  auto endsWith = [&](std::string_view suffix) {
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // Saving "a._nn" would collide with the companion of "a", whose repair could delete it.
  if (endsWith(TEMP_FILE_EXTENSION) || endsWith(NEW_FILE_EXTENSION))
    throw engine::ArgumentException("The saved file cannot end in '._tt' or '._nn'");
}

void AtomicFile::CreateDirectoryForFile(const std::string& path, engine::FileMode mode) {
  const std::string folder = engine::FolderOf(path);
  if (!folder.empty() && !engine::DirectoryExists(folder)) engine::CreateDirectory(folder, mode);
}
