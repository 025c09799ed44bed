/*
 * Stores the text, replacing what was held, and logs its length, never its content.
 */
#include "engine/platform/clipboard.h"

#include "engine/runtime/log.h"

namespace engine {

void MemoryClipboard::SetText(const std::string& text) {
  text_ = text;
  Log::Info("Clipboard (in memory): " + std::to_string(text.size()) + " characters");
}

}  // namespace engine
