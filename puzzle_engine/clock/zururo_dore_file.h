#pragma once
// File access for board tools while the clock runs. Texts read here are recorded into
// the event stream, so a playback sees the texts the recorded run saw even when the
// files have changed or gone since.
#include <string>
#include <vector>

namespace ZururoDore {

class File {
 public:
  // No live engine: the file's text (failures propagate). Recording: the file's text
  // (the empty text, with a warning, when it cannot be read), written to the stream.
  // Playing back: the next text of the stream. Otherwise the empty text.
  static std::string ReadAllText(const std::string& path);
  // These act on the file system directly and are not recorded.
  // Replaces the file crash-safely (new file, flushed, renamed over the old one); the
  // folder must exist.
  static void WriteAllText(const std::string& path, const std::string& content);
  static void Delete(const std::string& path);

  static std::vector<std::string> content;  // not used
};

}  // namespace ZururoDore
