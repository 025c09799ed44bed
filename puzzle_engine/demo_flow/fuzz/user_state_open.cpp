// Feeds arbitrary text to UserStateHelper::Open: it always gives a state (a new one for
// text it cannot read), and the state it gives is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/runtime/log.h"
#include "puzzle_engine/demo_flow/user_state_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStream::Instance().SetConsoleEnabled(false), true);
  (void)quiet;
  const auto state = UserStateHelper::Open(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!state) std::abort();
  const auto back = UserStateHelper::Open(UserStateHelper::Serialize(*state));
  if (!back || back->currentLevelIndex != state->currentLevelIndex || back->audioEnabled != state->audioEnabled)
    std::abort();
  return 0;
}
