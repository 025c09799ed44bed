#pragma once
// The system clipboard's text. The desktop window's is SDL's (engine/desktop); headless
// runs keep the text in memory and log that they did.
#include <string>

namespace engine {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

// Holds the text in the process; each SetText logs "Clipboard (in memory): <n> characters".
class MemoryClipboard : public IClipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
