/*
 * Provides the display that discards its frames and, in builds without GAME_HAS_SDL, a window
 * maker that answers null and says why.
 */
#include "app/display.h"

namespace {
class HeadlessDisplay final : public Display {
 public:
  void Present(const engine::Texture&) override {}
  std::string Describe() const override { return "headless"; }
};
}  // namespace

std::unique_ptr<Display> MakeHeadlessDisplay() { return std::make_unique<HeadlessDisplay>(); }

#ifndef GAME_HAS_SDL
std::unique_ptr<Display> MakeWindowDisplay(std::string& whyNot) {
  whyNot = "this build has no display back-end";
  return nullptr;
}
#endif
