#pragma once
// The desktop's clipboard through SDL (the video subsystem must be up, as in the window).
#include "engine/platform/clipboard.h"

namespace engine {

class SdlClipboard : public IClipboard {
 public:
  // A failure is logged as a warning; the clipboard keeps what it held.
  void SetText(const std::string& text) override;
  std::string GetText() const override;
};

}  // namespace engine
