/*
 * Turns a message and its arguments into one info entry, adding the frame number when the entry is
 * written.
 */
#include "foundation/routines/tracer.h"

#include "engine/core/time.h"
#include "engine/runtime/log.h"

std::string Tracer::FormatMessage(std::string_view message, const std::vector<engine::FormatArg>& args) {
  // Without arguments the formatter is skipped, so literal braces in the text stay as written.
  if (args.empty()) return std::string(message);
  try {
    return engine::FormatWith(message, args);
  } catch (...) {
    return std::string(message);
  }
}

void Tracer::Write(const std::string& text) {
  engine::Log::Info("Frame(" + std::to_string(engine::Time::frameCount()) + ") " + text);
}

engine::FormatArg Tracer::ExceptionForm(const std::string& type, const std::string& text) {
  return engine::FormatArg(engine::Format("{0}({1})", type, text));
}
