#include "foundation/utilities/button_extensions.h"

#include <memory>

engine::Coroutine ButtonExtensions::WaitTillClicked(engine::Ref<engine::Button> button) {
  if (!button) co_return;
  auto clicked = std::make_shared<bool>(false);
  // Lives in the routine's frame: stopping the routine destroys it and the listener.
  engine::Subscription listener = button->onClick.AddListener([clicked] { *clicked = true; });
  while (!*clicked && button) co_yield nullptr;
}
