#include "sdk/store/store_answers.h"

#include "engine/core/runtime.h"

namespace sdk {

StoreAnswers::StoreAnswers() {
  if (engine::Runtime* runtime = engine::Runtime::Current()) frameHook_ = runtime->AddFrameHook([this] { Poll(); });
}

void StoreAnswers::Poll() {
  std::size_t n = due_.size();
  for (std::size_t i = 0; i < n && !due_.empty(); ++i) {
    auto answer = std::move(due_.front());
    due_.pop_front();
    answer();
  }
}

}  // namespace sdk
