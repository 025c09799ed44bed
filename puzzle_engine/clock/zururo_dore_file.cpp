/*
 * Routes text reads through the clock: while recording, a file's text is also written to the event
 * stream, and while playing back it comes from the stream instead of the disk. Each read adds or
 * takes one text and the path is not stored, so a playback must ask in the recorded order.
 */
#include "puzzle_engine/clock/zururo_dore_file.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/clock_platform.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/stream_exceptions.h"

namespace ZururoDore {

std::vector<std::string> File::content;

std::string File::ReadAllText(const std::string& path) {
  Engine* engine = Engine::instance.Get();
  if (!engine) return ClockPlatform::ReadAllText(path);
  if (engine->writer) {
    std::string text;
    try {
      text = ClockPlatform::ReadAllText(path);
    } catch (const std::exception& e) {
      engine::Log::Warning("Failed to load " + path + " " + engine::ExceptionMessage(e));
    }
    // Written even after a failed read: the empty text keeps one entry per call, so later reads
    // stay aligned.
    engine->writer->Write(std::string_view(text));
    return text;
  }
  if (engine->reader) {
    try {
      return engine->reader->ReadString();
    } catch (const engine::Exception& e) {
      // The recording holds no more texts: the playback ends here.
      engine->CorruptPlayback(e.Message());
    }
  }
  return "";
}

void File::WriteAllText(const std::string& path, const std::string& text) { ClockPlatform::WriteAllText(path, text); }

void File::Delete(const std::string& path) { ClockPlatform::Delete(path); }

}  // namespace ZururoDore
