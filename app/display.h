#pragma once
// Where frames are shown. The headless display shows nothing; the SDL one opens a window
// and presents the renderer's frame after each frame.
#include <memory>
#include <string>

#include "engine/render/texture.h"

class Display {
 public:
  virtual ~Display() = default;
  // Called after each frame: handle window events, then present the drawn frame.
  virtual void Present(const engine::Texture& frame) = 0;
  virtual std::string Describe() const = 0;
};

std::unique_ptr<Display> MakeHeadlessDisplay();
// A window on the display, or null (with the reason) when there is none to be had.
std::unique_ptr<Display> MakeWindowDisplay(std::string& whyNot);
