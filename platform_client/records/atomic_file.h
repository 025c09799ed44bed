#pragma once
// Crash-safe replacement of a file through two companions beside it: P._nn (the new
// content) and P._tt (the old content while it is moved aside). The sequence is
//   write P._nn and flush it, P -> P._tt, P._nn -> P, flush the folder, delete P._tt
// and every state an interruption can leave is repaired on the next access of P by
// RevertFailedSaveIfNeeded, so P always holds the old or the new complete content.
// Readers of atomically written files go through ExistsAndRecoverFromAtomicWrite.
// Nothing here locks: one writer per path at a time (the file storage serialises them).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/file_io.h"

class AtomicFile {
 public:
  static constexpr std::string_view NEW_FILE_EXTENSION = "._nn";
  static constexpr std::string_view TEMP_FILE_EXTENSION = "._tt";

  // UTF-8 without byte-order mark, as given.
  static void WriteAllTextAtomic(const std::string& path, std::string_view text,
                                 engine::FileMode mode = engine::FileMode::Shared);
  static void WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                                  engine::FileMode mode = engine::FileMode::Shared);
  // The replacement sequence; the writer gets the path of P._nn and writes all of the
  // new content there. File-system errors propagate (the companions are repaired later).
  static void WriteDataAtomic(const std::string& path, const std::function<void(const std::string&)>& writer,
                              engine::FileMode mode = engine::FileMode::Shared);

  // Repairs what an interrupted replacement left behind:
  //   P._nn and P._tt, no P  -> P._tt back to P, delete P._nn (old content wins)
  //   no P._nn, P._tt and P  -> delete P._tt                 (new content wins)
  //   P._nn otherwise        -> delete P._nn                 (old content, if any, stays)
  static void RevertFailedSaveIfNeeded(const std::string& path);
  static bool ExistsAndRecoverFromAtomicWrite(const std::string& path);

  // A target that itself ends in a companion suffix is an ArgumentException.
  static void AssertLegalPath(const std::string& path);
  static void CreateDirectoryForFile(const std::string& path, engine::FileMode mode = engine::FileMode::Shared);
  static std::string GetNewFilePath(const std::string& path) { return path + std::string(NEW_FILE_EXTENSION); }
  static std::string GetTempFilePath(const std::string& path) { return path + std::string(TEMP_FILE_EXTENSION); }
};
