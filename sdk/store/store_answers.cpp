#include "sdk/store/store_answers.h"

#include "engine/core/runtime.h"

namespace sdk {

StoreAnswers::StoreAnswers() {
  // Polling: a frame with no answer due leaves the screen as it was.
  if (engine::Runtime* runtime = engine::Runtime::Current()) {
    frameHook_ = runtime->AddPollingHook([this] { Poll(); });
    dueHook_ = runtime->AddDueHook([this](double& seconds) {
      if (!due_.empty()) seconds = 0;
    });
  }
}

void StoreAnswers::Poll() {
  std::size_t n = due_.size();
  if (n == 0) return;
  if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->NoteChange();
  for (std::size_t i = 0; i < n && !due_.empty(); ++i) {
    auto answer = std::move(due_.front());
    due_.pop_front();
    answer();
  }
}

}  // namespace sdk
